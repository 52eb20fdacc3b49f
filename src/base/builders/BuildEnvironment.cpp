#include "base/builders/BuildEnvironment.h"

#include <QThread>

TBuildEnvironment DefaultBuildEnvironment() {
    TBuildEnvironment env;
    env.ProcessorCount = QThread::idealThreadCount();
    return env;
}
