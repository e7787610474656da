#pragma once

// A long test program can run as several processes side by side, each taking
// its share of the cases: CTest starts a program registered with SHARDS n
// n times, with GC7_TEST_SHARD="k/n" (k from 1), and the program's init()
// asks `takes()` before it sets anything up. The cases are dealt out in turn
// in the order the program runs them, which is the same in every process, so
// every case runs in exactly one of them. Without the variable a program
// takes every case.

#include <QByteArray>
#include <QtGlobal>

class TestShard
{
public:
    TestShard()
    {
        const QByteArray value = qgetenv("GC7_TEST_SHARD");
        const qsizetype slash = value.indexOf('/');
        if (slash <= 0)
            return;
        bool indexOk = false;
        bool countOk = false;
        const int index = value.left(slash).toInt(&indexOk);
        const int count = value.mid(slash + 1).toInt(&countOk);
        if (indexOk && countOk && count > 0 && index >= 1 && index <= count) {
            m_index = index - 1;
            m_count = count;
        } else {
            qFatal("GC7_TEST_SHARD=%s: expected k/n with 1 <= k <= n", value.constData());
        }
    }

    // Whether this process runs the next case (call once per case, in order).
    bool takes() { return m_next++ % m_count == m_index; }

private:
    int m_index = 0;
    int m_count = 1;
    int m_next = 0;
};
