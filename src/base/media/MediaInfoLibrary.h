#pragma once

#include <QString>

#include <cstddef>
#include <mutex>

// The MediaInfo library, bound at run time by entry-point name (wide-character interface).
// It is loaded by the first call that succeeds and kept for the life of the process.

struct TMediaInfoApi {
    using NewFn = void* (*)();
    using DeleteFn = void (*)(void*);
    using OpenFn = size_t (*)(void*, const wchar_t*);
    using CloseFn = void (*)(void*);
    using InformFn = const wchar_t* (*)(void*, size_t);
    using GetIFn = const wchar_t* (*)(void*, int, size_t, size_t, int);
    using GetFn = const wchar_t* (*)(void*, int, size_t, const wchar_t*, int, int);
    using OptionFn = const wchar_t* (*)(void*, const wchar_t*, const wchar_t*);
    using StateGetFn = size_t (*)(void*);
    using CountGetFn = size_t (*)(void*, int, size_t);

    // Any of these may be null when the library lacks the entry point.
    NewFn New = nullptr;
    DeleteFn Delete = nullptr;
    OpenFn Open = nullptr;
    CloseFn Close = nullptr;
    InformFn Inform = nullptr;
    GetIFn GetI = nullptr;
    GetFn Get = nullptr;
    OptionFn Option = nullptr;
    StateGetFn State_Get = nullptr;
    CountGetFn Count_Get = nullptr;
};

// Stream kinds of MediaInfo_Get.
enum TMediaInfoStreamKind : int {
    mskGeneral = 0,
    mskVideo = 1,
    mskAudio = 2,
    mskText = 3,
    mskOther = 4,
    mskImage = 5,
    mskMenu = 6,
};

// Loads the library from `libraryPath` (a full path or a name the system loader finds) unless
// one is loaded already. False only when no library could be loaded.
bool LoadMediaInfoLibrary(const QString& libraryPath);

// The bound entry points, or null before a successful LoadMediaInfoLibrary.
const TMediaInfoApi* MediaInfoApi();

// Copies of the loaded library that share nothing with it, for readers working in parallel:
// the library guards its settings with one process-wide lock that it takes thousands of times
// per file, so threads sharing one copy keep taking its cache line from each other.
// Copy 0 is the library of MediaInfoApi(); copies 1 .. MaxMediaInfoCopies - 1 are loaded on
// first use into their own namespace of the dynamic loader. Where a copy cannot be loaded (or
// the build does not allow it) the library of MediaInfoApi() serves. Null before a successful
// LoadMediaInfoLibrary.
// The copies serve the list's columns and read without the human-readable texts (the library's
// "ReadByHuman" setting off), which halves the time of an open: their "/String" values of
// sizes, channel counts, scan types and library names are empty, every other value is the same.
inline constexpr int MaxMediaInfoCopies = 5;
const TMediaInfoApi* MediaInfoApiCopy(int copy);

// One opened file in the library; closed and released on destruction.
class TMediaInfoHandle {
public:
    // Needs New, Delete, Open, Close and Get; `isOpen()` tells whether the file was opened.
    TMediaInfoHandle(const TMediaInfoApi& api, const QString& fileName);
    ~TMediaInfoHandle();
    TMediaInfoHandle(const TMediaInfoHandle&) = delete;
    TMediaInfoHandle& operator=(const TMediaInfoHandle&) = delete;

    bool isOpen() const { return FOpen; }
    // MediaInfo_Get by parameter name, as text ("" when unknown).
    QString get(int streamKind, int streamNumber, const QString& parameter) const;
    // MediaInfo_Inform: the report in the current output format.
    QString inform() const;
    // MediaInfo_Option on this instance.
    QString option(const QString& name, const QString& value) const;

private:
    const TMediaInfoApi& FApi;
    void* FHandle = nullptr;
    bool FOpen = false;
};

// MediaInfo_Option with a null handle: settings for every instance of the library.
QString MediaInfoStaticOption(const TMediaInfoApi& api, const QString& name, const QString& value);

// The report options ("Output", "Complete") are the library's, not an instance's: whoever sets
// them or asks for a report (MediaInfo_Inform) holds this lock, and leaves the defaults behind.
std::mutex& MediaInfoReportMutex();

// Converts the library's wide text (null becomes empty).
QString FromMediaInfoText(const wchar_t* text);
