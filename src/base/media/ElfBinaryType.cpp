/*
 * Classifies ELF files from their header and program header table, without loading them. readHead
 * checks the identification bytes and records the class and byte order; the later steps depend on
 * both, since they choose the structure layout and whether fields are byte-swapped. The program
 * headers are searched for an interpreter entry, which separates position independent executables
 * from shared libraries.
 */
#include "base/media/ElfBinaryType.h"

#include <QFile>

#include <elf.h>

#include <cstring>

namespace {

// A machine without a name here is still reported, by its number, as in "machine 9".
QString machineName(quint16 machine) {
    switch (machine) {
    case EM_386:
        return QStringLiteral("x86");
    case EM_X86_64:
        return QStringLiteral("x86-64");
    case EM_ARM:
        return QStringLiteral("ARM");
    case EM_AARCH64:
        return QStringLiteral("AArch64");
    case EM_RISCV:
        return QStringLiteral("RISC-V");
    case EM_PPC:
        return QStringLiteral("PowerPC");
    case EM_PPC64:
        return QStringLiteral("PowerPC64");
    case EM_S390:
        return QStringLiteral("IBM S/390");
    case EM_MIPS:
        return QStringLiteral("MIPS");
    case EM_LOONGARCH:
        return QStringLiteral("LoongArch");
    default:
        return QStringLiteral("machine %1").arg(machine);
    }
}

// Reads one field out of raw bytes, giving zero when it would reach past the buffer. The copy
// avoids an unaligned access. With swap, the bytes are reversed: a two-byte field stored as 00 3E
// reads as 0x3E00 on a little-endian machine and becomes 0x003E.
template <typename T> T readAs(const QByteArray& bytes, qint64 offset, bool swap) {
    T value{};
    if (offset < 0 || offset + qint64(sizeof(T)) > bytes.size())
        return value;
    std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    if (swap) {
        T swapped{};
        auto* from = reinterpret_cast<unsigned char*>(&value);
        auto* to = reinterpret_cast<unsigned char*>(&swapped);
        for (size_t i = 0; i < sizeof(T); ++i)
            to[i] = from[sizeof(T) - 1 - i];
        value = swapped;
    }
    return value;
}

// True when one of the program headers is PT_INTERP.
template <typename Ehdr, typename Phdr> bool hasInterpreter(QFile& file, const QByteArray& head, bool swap) {
    // The field types come from Ehdr, so the same code reads a 4-byte table offset for ELF32 and
    // an 8-byte one for ELF64.
    const auto phoff = readAs<decltype(Ehdr::e_phoff)>(head, offsetof(Ehdr, e_phoff), swap);
    const auto phentsize = readAs<decltype(Ehdr::e_phentsize)>(head, offsetof(Ehdr, e_phentsize), swap);
    const auto phnum = readAs<decltype(Ehdr::e_phnum)>(head, offsetof(Ehdr, e_phnum), swap);
    // An entry must hold at least a whole Phdr. The limit on the entry count bounds how much the
    // read below can ask for.
    if (phnum == 0 || phentsize < sizeof(Phdr) || phnum > 4096)
        return false;
    if (!file.seek(qint64(phoff)))
        return false;
    const QByteArray table = file.read(qint64(phentsize) * phnum);
    for (quint32 i = 0; i < phnum; ++i) {
        // The step is the entry size the file states, which may be larger than Phdr.
        const qint64 at = qint64(i) * phentsize;
        // A file that ends inside the table yields fewer bytes than asked for; the search stops at
        // the first incomplete entry.
        if (at + qint64(sizeof(Phdr)) > table.size())
            return false;
        if (readAs<decltype(Phdr::p_type)>(table, at + qint64(offsetof(Phdr, p_type)), swap) == PT_INTERP)
            return true;
    }
    return false;
}

// Head keeps the raw header, because the program header fields are decoded later, once Is64 tells
// their layout.
struct TElfHead {
    QByteArray Head;
    bool Is64 = false;
    bool Swap = false;
    quint16 Type = 0;
    quint16 Machine = 0;
};

// Reads and checks the ELF header; false for anything else.
bool readHead(QFile& file, TElfHead& elf) {
    // Asks for the larger of the two headers from the current position, so the file must be
    // freshly opened. A small ELF32 file may return less.
    elf.Head = file.read(sizeof(Elf64_Ehdr));
    const QByteArray& head = elf.Head;
    // The size test comes first, as it makes the comparison and the byte accesses below valid.
    if (head.size() < qsizetype(sizeof(Elf32_Ehdr)) || std::memcmp(head.constData(), ELFMAG, SELFMAG) != 0)
        return false;
    const auto elfClass = quint8(head.at(EI_CLASS));
    const auto encoding = quint8(head.at(EI_DATA));
    if ((elfClass != ELFCLASS32 && elfClass != ELFCLASS64) ||
        (encoding != ELFDATA2LSB && encoding != ELFDATA2MSB))
        return false;
    elf.Is64 = elfClass == ELFCLASS64;
    if (elf.Is64 && head.size() < qsizetype(sizeof(Elf64_Ehdr)))
        return false;
    // True when the file's byte order differs from the host's: a big-endian file on a
    // little-endian machine gives true != false, so its fields are swapped.
    elf.Swap = (encoding == ELFDATA2MSB) != (Q_BYTE_ORDER == Q_BIG_ENDIAN);
    // e_type and e_machine lie at the same offsets in both classes.
    elf.Type = readAs<quint16>(head, offsetof(Elf64_Ehdr, e_type), elf.Swap);
    elf.Machine = readAs<quint16>(head, offsetof(Elf64_Ehdr, e_machine), elf.Swap);
    return true;
}

bool interpreterOf(QFile& file, const TElfHead& elf) {
    return elf.Is64 ? hasInterpreter<Elf64_Ehdr, Elf64_Phdr>(file, elf.Head, elf.Swap)
                    : hasInterpreter<Elf32_Ehdr, Elf32_Phdr>(file, elf.Head, elf.Swap);
}

} // namespace

// Both executables and shared objects can carry an interpreter entry, so the type alone does not
// decide. A statically linked executable without that entry gives false.
bool ElfNeedsLoader(const QString& fileName) {
    QFile file(fileName);
    TElfHead elf;
    if (!file.open(QIODevice::ReadOnly) || !readHead(file, elf))
        return false;
    return (elf.Type == ET_EXEC || elf.Type == ET_DYN) && interpreterOf(file, elf);
}

QString ElfBinaryType(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TElfHead elf;
    if (!readHead(file, elf))
        return {};
    QString kind;
    if (elf.Type == ET_EXEC) {
        kind = QStringLiteral("Executable");
    } else if (elf.Type == ET_DYN) {
        // ET_DYN covers shared libraries and position independent executables alike; the
        // interpreter entry decides between them.
        kind = interpreterOf(file, elf) ? QStringLiteral("Executable") : QStringLiteral("Library");
    } else {
        // Other types, such as relocatable objects and core dumps, get no description.
        return {};
    }
    // The width is used twice: a 32-bit ARM shared library gives "32-bit Library / ELF32 / ARM".
    const QString bits = elf.Is64 ? QStringLiteral("64") : QStringLiteral("32");
    return bits + QStringLiteral("-bit ") + kind + QStringLiteral(" / ELF") + bits + QStringLiteral(" / ") +
           machineName(elf.Machine);
}
