#include "base/media/MediaInfoLibrary.h"

#include <QLibrary>

#include <array>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace {

std::mutex gLoadMutex;
// Set once, never released: the binding lives with the process.
QLibrary* gLibrary = nullptr;
TMediaInfoApi* gApi = nullptr;

// The file the library was loaded from: the copies load the same one.
std::string gLibraryFile;
struct TCopy {
    bool bTried = false;
    TMediaInfoApi* Api = nullptr;
};
std::array<TCopy, MaxMediaInfoCopies> gCopies;

// Sanitizers see only the first namespace of the loader: a copy would run unchecked code with
// its own allocator behind their back.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool CopiesAllowed = false;
#else
constexpr bool CopiesAllowed = true;
#endif

template <typename Fn, typename Lookup> void resolve(const Lookup& lookup, const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(lookup(name));
}

template <typename Lookup> void resolveAll(const Lookup& lookup, TMediaInfoApi& api) {
    resolve(lookup, "MediaInfo_New", api.New);
    resolve(lookup, "MediaInfo_Delete", api.Delete);
    resolve(lookup, "MediaInfo_Open", api.Open);
    resolve(lookup, "MediaInfo_Close", api.Close);
    resolve(lookup, "MediaInfo_Inform", api.Inform);
    resolve(lookup, "MediaInfo_GetI", api.GetI);
    resolve(lookup, "MediaInfo_Get", api.Get);
    resolve(lookup, "MediaInfo_Option", api.Option);
    resolve(lookup, "MediaInfo_State_Get", api.State_Get);
    resolve(lookup, "MediaInfo_Count_Get", api.Count_Get);
}

// Called with gLoadMutex held.
TMediaInfoApi* loadCopy() {
    if (!CopiesAllowed || gLibraryFile.empty())
        return nullptr;
    void* handle = dlmopen(LM_ID_NEWLM, gLibraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    auto* api = new TMediaInfoApi;
    resolveAll([handle](const char* name) { return dlsym(handle, name); }, *api);
    if (!api->New || !api->Delete || !api->Open || !api->Close || !api->Get) {
        // Kept loaded: its constructors ran, and unloading a namespace is not worth the risk.
        delete api;
        return nullptr;
    }
    // A setting of the whole library, so it stays in this copy.
    if (api->Option)
        api->Option(nullptr, L"ReadByHuman", L"0");
    return api;
}

std::wstring toWide(const QString& text) {
    return text.toStdWString();
}

} // namespace

bool LoadMediaInfoLibrary(const QString& libraryPath) {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (gApi)
        return true;
    if (libraryPath.isEmpty())
        return false;
    auto* lib = new QLibrary(libraryPath);
    if (!lib->load()) {
        delete lib;
        return false;
    }
    auto* api = new TMediaInfoApi;
    resolveAll([lib](const char* name) { return lib->resolve(name); }, *api);
    Dl_info where = {};
    if (api->New && dladdr(reinterpret_cast<void*>(api->New), &where) != 0 && where.dli_fname)
        gLibraryFile = where.dli_fname;
    // The library object is kept on purpose: unloading would invalidate the entry points.
    gLibrary = lib;
    gApi = api;
    return true;
}

const TMediaInfoApi* MediaInfoApi() {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    return gApi;
}

const TMediaInfoApi* MediaInfoApiCopy(int copy) {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    if (!gApi || copy <= 0 || copy >= MaxMediaInfoCopies)
        return gApi;
    TCopy& c = gCopies[std::size_t(copy)];
    if (!c.bTried) {
        c.bTried = true;
        c.Api = loadCopy();
    }
    return c.Api ? c.Api : gApi;
}

QString FromMediaInfoText(const wchar_t* text) {
    if (!text)
        return {};
    return QString::fromWCharArray(text);
}

TMediaInfoHandle::TMediaInfoHandle(const TMediaInfoApi& api, const QString& fileName) : FApi(api) {
    if (!FApi.New || !FApi.Delete || !FApi.Open || !FApi.Close || !FApi.Get)
        return;
    FHandle = FApi.New();
    if (!FHandle)
        return;
    const std::wstring name = toWide(fileName);
    FOpen = FApi.Open(FHandle, name.c_str()) != 0;
}

TMediaInfoHandle::~TMediaInfoHandle() {
    if (!FHandle)
        return;
    FApi.Close(FHandle);
    FApi.Delete(FHandle);
}

QString TMediaInfoHandle::get(int streamKind, int streamNumber, const QString& parameter) const {
    if (!FOpen || streamNumber < 0)
        return {};
    const std::wstring p = toWide(parameter);
    // Info kind 1 is the text of the value, search kind 0 looks the parameter up by name.
    return FromMediaInfoText(FApi.Get(FHandle, streamKind, size_t(streamNumber), p.c_str(), 1, 0));
}

QString TMediaInfoHandle::inform() const {
    if (!FOpen || !FApi.Inform)
        return {};
    return FromMediaInfoText(FApi.Inform(FHandle, 0));
}

QString TMediaInfoHandle::option(const QString& name, const QString& value) const {
    if (!FHandle || !FApi.Option)
        return {};
    const std::wstring n = toWide(name);
    const std::wstring v = toWide(value);
    return FromMediaInfoText(FApi.Option(FHandle, n.c_str(), v.c_str()));
}

std::mutex& MediaInfoReportMutex() {
    static std::mutex mutex;
    return mutex;
}

QString MediaInfoStaticOption(const TMediaInfoApi& api, const QString& name, const QString& value) {
    if (!api.Option)
        return {};
    const std::wstring n = toWide(name);
    const std::wstring v = toWide(value);
    return FromMediaInfoText(api.Option(nullptr, n.c_str(), v.c_str()));
}
