#include "base/media/FileChecksums.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <zlib.h>

#include <climits>
#include <future>
#include <memory>

namespace {

constexpr qint64 BlockSize = 4 * 1024 * 1024;

struct TEvpFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

} // namespace

quint32 Crc32Update(quint32 crc, const char* data, qint64 size) {
    uLong c = crc;
    while (size > 0) {
        const uInt chunk = uInt(std::min<qint64>(size, UINT_MAX / 2));
        c = crc32(c, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return quint32(c);
}

TFileChecksums ComputeFileChecksums(const QString& fileName, const TChecksumKinds& kinds,
                                    const TChecksumProgress& progress, const std::atomic<bool>* cancel) {
    TFileChecksums result;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const qint64 total = file.size();

    QCryptographicHash md5(QCryptographicHash::Md5);
    std::unique_ptr<EVP_MD_CTX, TEvpFree> sha(EVP_MD_CTX_new());
    if (!sha || EVP_DigestInit_ex(sha.get(), EVP_sha256(), nullptr) != 1)
        return result;
    quint32 crc = 0;

    // Two buffers: the second thread hashes one while this thread hashes it with MD5; the next
    // block is read only after both are done with it.
    QByteArray buffer(BlockSize, Qt::Uninitialized);
    qint64 done = 0;
    bool failed = false;
    while (true) {
        if (cancel && cancel->load()) {
            result.Cancelled = true;
            return result;
        }
        const qint64 n = file.read(buffer.data(), BlockSize);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0)
            break;
        const char* data = buffer.constData();
        std::future<bool> side;
        const bool needSide = kinds.Crc32 || kinds.Sha256;
        if (needSide)
            side = std::async(std::launch::async, [&, data, n]() {
                if (kinds.Crc32)
                    crc = Crc32Update(crc, data, n);
                return !kinds.Sha256 || EVP_DigestUpdate(sha.get(), data, size_t(n)) == 1;
            });
        if (kinds.Md5)
            md5.addData(QByteArrayView(data, n));
        if (needSide && !side.get()) {
            failed = true;
            break;
        }
        done += n;
        if (progress)
            progress(done, total);
    }
    if (failed)
        return result;

    result.Size = done;
    result.Crc32 = kinds.Crc32 ? crc : 0;
    if (kinds.Md5)
        result.Md5 = md5.result();
    if (kinds.Sha256) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(sha.get(), digest, &length) != 1)
            return result;
        result.Sha256 = QByteArray(reinterpret_cast<const char*>(digest), int(length));
    }
    result.Valid = true;
    return result;
}

QString GroupedCrc32(quint32 crc) {
    const QString hex = QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
    return hex.mid(0, 2) + u' ' + hex.mid(2, 2) + u' ' + hex.mid(4, 2) + u' ' + hex.mid(6, 2);
}

QString DollarCrc32(quint32 crc) {
    return u'$' + QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')).toUpper();
}

QString GroupedHex(const QByteArray& digest, int group) {
    const QString hex = QString::fromLatin1(digest.toHex());
    QString out;
    for (qsizetype i = 0; i < hex.size(); i += group) {
        if (!out.isEmpty())
            out += u' ';
        out += hex.mid(i, group);
    }
    return out;
}
