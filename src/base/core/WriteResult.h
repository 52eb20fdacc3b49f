#pragma once

#include <QString>

// The outcome of an operation that writes a file: success, or a message that names the file
// and gives the system's reason. Returned instead of a flag plus a separate "last error".
class [[nodiscard]] TWriteResult {
public:
    TWriteResult() = default;

    static TWriteResult success() { return {}; }
    static TWriteResult failure(const QString& message) {
        TWriteResult r;
        r.FFailed = true;
        r.FMessage = message;
        return r;
    }
    // "Cannot write "<path>": <reason>"
    static TWriteResult cannotWrite(const QString& path, const QString& reason) {
        return failure(QStringLiteral("Cannot write \"%1\": %2").arg(path, reason));
    }

    bool ok() const { return !FFailed; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const QString& message() const { return FMessage; }

private:
    bool FFailed = false;
    QString FMessage;
};
