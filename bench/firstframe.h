// SPDX-FileCopyrightText: 2026 Squadra Velmora
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>

// Watches a probe's start-up from inside: notes when the window system reports
// the window mapped and when its first frame has reached the screen, prints
// both in milliseconds since main() began, and ends the process at once, so
// that the process's whole lifetime is its time to the first frame.
class FirstFrame : public QObject, public QAbstractNativeEventFilter
{
public:
    // Call once the application exists; sinceMain was started first in main().
    explicit FirstFrame(const QElapsedTimer &sinceMain);

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    [[noreturn]] void finish();

    QElapsedTimer m_sinceMain;
    qint64 m_mappedNs = -1;
    bool m_painted = false;
};
