#pragma once

class QByteArray;
template <typename T> class QList;

// Whether a mend is at work: each is, unless turned off. The program never
// turns one off; the tests do, to show that the fault a mend is for is still
// there on the toolkit they run on, and the start-up benchmark, to show what a
// mend buys.
bool mendIsOn(const char *name);

// Turns off the mends named (e.g. "fieldaccessibility"); call it before the
// application is made.
void turnMendsOff(const QList<QByteArray> &names);
