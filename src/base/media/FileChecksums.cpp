#include "base/media/FileChecksums.h"

#include <QFile>

#include <libdeflate.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Blocks of 256 KiB in a ring of sixteen: a block is still in the cache when the second thread
// hashes it, and the ring lets either thread run ahead of the other for a while.
constexpr qint64 BlockSize = 256 * 1024;
constexpr int RingSize = 16;
// Progress is told every 4 MiB, not after every block: each report becomes an event for a window.
constexpr qint64 ProgressStep = 4 * 1024 * 1024;

struct TEvpFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using TEvpContext = std::unique_ptr<EVP_MD_CTX, TEvpFree>;

TEvpContext newDigest(const EVP_MD* md) {
    TEvpContext ctx(EVP_MD_CTX_new());
    if (ctx && EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1)
        ctx.reset();
    return ctx;
}

QByteArray finalDigest(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

// MD5 is the slowest of the three and cannot be split, so it gets a thread of its own; the
// reading thread reads the blocks and computes CRC-32 and SHA-256 meanwhile. A block is read
// again only after both threads are done with it.
class TMd5Lane {
public:
    explicit TMd5Lane(EVP_MD_CTX* ctx) : FCtx(ctx), FThread([this] { work(); }) {}
    ~TMd5Lane() {
        finish();
        FThread.join();
    }
    TMd5Lane(const TMd5Lane&) = delete;
    TMd5Lane& operator=(const TMd5Lane&) = delete;

    // Waits until block `index` may be overwritten (its slot's previous block is hashed).
    void waitForSlot(qint64 index) {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return FHashed > index - RingSize; });
    }
    void push(const char* data, qint64 size) {
        {
            const std::lock_guard lock(FMutex);
            FSlots[std::size_t(FQueued % RingSize)] = {data, size};
            ++FQueued;
        }
        FChanged.notify_all();
    }
    // Blocks hashed so far.
    qint64 hashed() {
        const std::lock_guard lock(FMutex);
        return FHashed;
    }
    // Stops after the queued blocks; true when every one was hashed without failure.
    bool finish() {
        std::unique_lock lock(FMutex);
        FEnd = true;
        FChanged.notify_all();
        FChanged.wait(lock, [&] { return FStopped; });
        return !FFailed;
    }
    // Stops without hashing what is queued.
    void abandon() {
        {
            const std::lock_guard lock(FMutex);
            FAbandon = true;
        }
        finish();
    }

private:
    struct TSlot {
        const char* Data = nullptr;
        qint64 Size = 0;
    };
    void work() {
        std::unique_lock lock(FMutex);
        while (true) {
            FChanged.wait(lock, [&] { return FAbandon || FHashed < FQueued || FEnd; });
            if (FAbandon || FHashed == FQueued)
                break;
            const TSlot slot = FSlots[std::size_t(FHashed % RingSize)];
            lock.unlock();
            const bool ok = EVP_DigestUpdate(FCtx, slot.Data, size_t(slot.Size)) == 1;
            lock.lock();
            FFailed = FFailed || !ok;
            ++FHashed;
            FChanged.notify_all();
        }
        FStopped = true;
        FChanged.notify_all();
    }

    EVP_MD_CTX* FCtx;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::array<TSlot, RingSize> FSlots{};
    qint64 FQueued = 0;
    qint64 FHashed = 0;
    bool FEnd = false;
    bool FAbandon = false;
    bool FStopped = false;
    bool FFailed = false;
    std::thread FThread; // last: starts when everything above is ready
};

} // namespace

// libdeflate computes the same CRC as zlib's crc32 (and gzip's), several times faster with the
// processor's carry-less multiplication.
quint32 Crc32Update(quint32 crc, const char* data, qint64 size) {
    if (size <= 0)
        return crc;
    return quint32(libdeflate_crc32(crc, data, size_t(size)));
}

TFileChecksums ComputeFileChecksums(const QString& fileName, const TChecksumKinds& kinds,
                                    const TChecksumProgress& progress, const std::atomic<bool>* cancel) {
    TFileChecksums result;
    QFile file(fileName);
    // Unbuffered: the blocks are read straight into the ring, not copied through QFile's buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return result;
    const qint64 total = file.size();

    TEvpContext md5;
    TEvpContext sha;
    if ((kinds.Md5 && !(md5 = newDigest(EVP_md5()))) || (kinds.Sha256 && !(sha = newDigest(EVP_sha256()))))
        return result;
    quint32 crc = 0;

    // The buffers are made as the file needs them: a small file takes one.
    std::array<QByteArray, RingSize> ring;
    // The end offset of each recent block, so that the bytes both threads are done with are known.
    std::array<qint64, 2 * RingSize> ends{};
    std::optional<TMd5Lane> md5Lane;
    if (md5)
        md5Lane.emplace(md5.get());
    const auto hashedBytes = [&](qint64 blocks) -> qint64 {
        if (!md5Lane)
            return blocks > 0 ? ends[std::size_t((blocks - 1) % (2 * RingSize))] : 0;
        const qint64 both = std::min(blocks, md5Lane->hashed());
        return both > 0 ? ends[std::size_t((both - 1) % (2 * RingSize))] : 0;
    };

    qint64 done = 0;
    qint64 reported = 0;
    for (qint64 index = 0;; ++index) {
        if (cancel && cancel->load()) {
            if (md5Lane)
                md5Lane->abandon();
            result.Cancelled = true;
            return result;
        }
        if (md5Lane)
            md5Lane->waitForSlot(index);
        QByteArray& buffer = ring[std::size_t(index % RingSize)];
        if (buffer.isEmpty())
            buffer.resize(BlockSize);
        const qint64 n = file.read(buffer.data(), BlockSize);
        if (n < 0) {
            if (md5Lane)
                md5Lane->abandon();
            return result;
        }
        if (n == 0) {
            if (md5Lane && !md5Lane->finish())
                return result;
            break;
        }
        if (md5Lane)
            md5Lane->push(buffer.constData(), n);
        if (kinds.Crc32)
            crc = Crc32Update(crc, buffer.constData(), n);
        if (sha && EVP_DigestUpdate(sha.get(), buffer.constData(), size_t(n)) != 1) {
            if (md5Lane)
                md5Lane->abandon();
            return result;
        }
        done += n;
        ends[std::size_t(index % (2 * RingSize))] = done;
        const qint64 now = hashedBytes(index + 1);
        if (progress && now >= reported + ProgressStep) {
            reported = now;
            progress(now, total);
        }
    }
    if (progress && done > reported)
        progress(done, total);

    result.Size = done;
    result.Crc32 = kinds.Crc32 ? crc : 0;
    if (md5)
        result.Md5 = finalDigest(md5.get());
    if (sha)
        result.Sha256 = finalDigest(sha.get());
    if ((md5 && result.Md5.isEmpty()) || (sha && result.Sha256.isEmpty())) {
        result.Md5.clear();
        result.Sha256.clear();
        return result;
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
