#pragma once

#include <stdexcept>
#include <string>

#include <QString>

// A child program could not be started (missing file, no permission, bad working folder...).
// The message is the operating system's own text, so the caller can show it as it is.
class ERunnerError : public std::runtime_error {
public:
    explicit ERunnerError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
