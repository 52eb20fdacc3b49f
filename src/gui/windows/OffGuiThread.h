#pragma once

#include <QObject>
#include <QThread>

#include <memory>

// Runs `work` on a thread of its own and hands its result to `done` on the GUI thread, unless
// `receiver` has gone by then.
template <typename T, typename Work, typename Done>
void runOffGuiThread(QObject* receiver, Work work, Done done) {
    auto result = std::make_shared<T>();
    QThread* thread = QThread::create([result, work] { *result = work(); });
    QObject::connect(thread, &QThread::finished, receiver, [result, done] { done(*result); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
