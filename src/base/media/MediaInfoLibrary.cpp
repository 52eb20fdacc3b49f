#include "base/media/MediaInfoLibrary.h"

#include <QLibrary>

#include <mutex>
#include <string>

namespace {

std::mutex gLoadMutex;
// Set once, never released: the binding lives with the process.
QLibrary* gLibrary = nullptr;
TMediaInfoApi* gApi = nullptr;

template <typename Fn> void resolve(QLibrary& lib, const char* name, Fn& target) {
    target = reinterpret_cast<Fn>(lib.resolve(name));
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
    resolve(*lib, "MediaInfo_New", api->New);
    resolve(*lib, "MediaInfo_Delete", api->Delete);
    resolve(*lib, "MediaInfo_Open", api->Open);
    resolve(*lib, "MediaInfo_Close", api->Close);
    resolve(*lib, "MediaInfo_Inform", api->Inform);
    resolve(*lib, "MediaInfo_GetI", api->GetI);
    resolve(*lib, "MediaInfo_Get", api->Get);
    resolve(*lib, "MediaInfo_Option", api->Option);
    resolve(*lib, "MediaInfo_State_Get", api->State_Get);
    resolve(*lib, "MediaInfo_Count_Get", api->Count_Get);
    // The library object is kept on purpose: unloading would invalidate the entry points.
    gLibrary = lib;
    gApi = api;
    return true;
}

const TMediaInfoApi* MediaInfoApi() {
    std::lock_guard<std::mutex> lock(gLoadMutex);
    return gApi;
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
