#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every modal message box as it appears, the way a person would, by
// pressing its OK button, and records what each box said.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    explicit ModalAnswerer(QObject *parent = nullptr);

    struct Box
    {
        QString title;
        QString text;
        QStringList buttons;
        bool warning = false;
    };
    QList<Box> boxes;

    QStringList texts() const;

private:
    void answer();

    QTimer m_timer;
};
