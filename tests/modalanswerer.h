#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class QMessageBox;

// Answers every modal message box as it appears, the way a person would, by
// pressing its OK button, and records what each box said. An inspector, if
// given, sees each box before it is answered.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    using Inspector = std::function<void(QMessageBox *)>;
    explicit ModalAnswerer(Inspector inspect = {});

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

    Inspector m_inspect;
    QTimer m_timer;
};
