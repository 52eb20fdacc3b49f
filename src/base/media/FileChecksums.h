#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>

// Which checksums a pass over a file computes.
struct TChecksumKinds {
    bool Crc32 = true;
    bool Md5 = true;
    bool Sha256 = true;
};

// The checksums of one file. `Valid` only when the whole file was read; a cancelled or failed
// pass leaves every value empty.
struct TFileChecksums {
    bool Valid = false;
    bool Cancelled = false;
    qint64 Size = 0;
    quint32 Crc32 = 0; // the IEEE 802.3 CRC, as zlib's crc32 and gzip compute it
    QByteArray Md5;    // 16 bytes
    QByteArray Sha256; // 32 bytes
};

// Called every few MiB and at the end with the bytes done so far and the file size.
using TChecksumProgress = std::function<void(qint64 done, qint64 total)>;

// Reads the file once and computes the asked checksums: this thread reads and computes CRC-32 and
// SHA-256 while a second one computes MD5 over the same blocks. Stops soon after `cancel` becomes true. Files
// of any size: memory use is bounded.
TFileChecksums ComputeFileChecksums(const QString& fileName, const TChecksumKinds& kinds = {},
                                    const TChecksumProgress& progress = {},
                                    const std::atomic<bool>* cancel = nullptr);

// The CRC-32 of a memory block continued from `crc` (0 to start), equal to zlib's crc32.
quint32 Crc32Update(quint32 crc, const char* data, qint64 size);

// "1a 2b 3c 4d": 8 lower-case hexadecimal digits in pairs.
QString GroupedCrc32(quint32 crc);
// "$1A2B3C4D".
QString DollarCrc32(quint32 crc);
// Lower-case hexadecimal digits in groups of four separated by blanks.
QString GroupedHex(const QByteArray& digest, int group = 4);
