#pragma once

#include <QString>

// The "Binary type" of an ELF file: its bit width, whether it is an executable or a shared
// library, the ELF class and the target machine, e.g. "64-bit Executable / ELF64 / x86-64".
// Empty for anything that is not a readable ELF executable or shared library. A position
// independent executable counts as an executable: it asks for a program interpreter.
QString ElfBinaryType(const QString& fileName);

// True for an ELF executable that names a program interpreter (the dynamic loader), i.e. one
// whose shared libraries the loader resolves when it starts.
bool ElfNeedsLoader(const QString& fileName);
