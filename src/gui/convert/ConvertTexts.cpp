/*
 * Looks a text up in the string table first and falls back to a built-in English one.
 */
#include "gui/convert/ConvertTexts.h"

#include "base/core/AppStrings.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The doubled backslashes leave a literal backslash and n in the text, not a line break, and %s is
// a placeholder for the caller to fill.
const std::pair<const char16_t*, const char16_t*> kTexts[] = {
    {u"Progress.lblElapsedTime", u"Elapsed time:"},
    {u"Progress.lblTimeLeft", u"Time left:"},
    {u"Progress.lblBatchTimeLeft", u"Total time left:"},
    {u"Main.ConversionFinished", u"The conversion has finished."},
    {u"Main.ConversionFinishedErrors", u"The conversion has finished. Errors: %s"},
    {u"Main.ConversionStopped", u"The conversion has been stopped."},
    {u"Main.RestoreUnfinished",
     u"The last conversion did not finish.\\n\\nDo you want to put its %s unfinished files back into the "
     u"list?"},
    {u"Main.PowerOffCountdown", u"The computer will be powered off in %s seconds."},
    {u"Main.PowerOffCancel", u"Cancel"},
    {u"Main.PowerOffFailed", u"Cannot power off the computer:\\n\\n%s"},
};

} // namespace

QString ConvertText(const TAppStrings& strings, const QString& key) {
    // An entry that exists but is empty counts as missing, so the English text is used.
    if (strings.contains(key)) {
        const QString t = strings.text(key);
        if (!t.isEmpty())
            return t;
    }
    for (const auto& [k, english] : kTexts) {
        if (key == QStringView(k))
            return QString::fromUtf16(english);
    }
    // A key found in neither place gets whatever the table returns for it.
    return strings.text(key);
}
