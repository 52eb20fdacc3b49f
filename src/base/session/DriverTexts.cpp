/*
 * Fills one TDriverTexts from the Main, Errors and Progress sections of the text table. Short
 * labels are assigned as they stand, while longer messages pass through an expanding helper first.
 */
#include "base/session/DriverTexts.h"

#include "base/core/AppStrings.h"
#include "base/core/Version.h"

using namespace Qt::StringLiterals;

TDriverTexts MakeDriverTexts(const TAppStrings& s) {
    TDriverTexts t;
    t.Converting = s.Main.Converting;
    t.Done = s.Main.Done;
    t.Error = s.Main.Error;
    t.Aborted = s.Main.Aborted;
    t.Skipped = s.Main.Skipped;
    t.PleaseWait = s.Main.PleaseWait;
    t.ErrorsCaption = s.Errors.Caption;
    t.ProgressCaption = s.Progress.Caption;
    // The order of the two names matters: the archive name fills the first place and the program
    // name the second.
    t.FFmpegMissing = ExpandAppString(s.Main.FFmpegNotExists, appName() + u".zip"_s, appName());
    // A message with escapes needs this call; a plain assignment would hand them to the driver
    // unexpanded.
    t.CantCreateDirectory = ExpandAppEscapes(s.Main.CantCreateDirectory);
    t.DeleteUnfinished = ExpandAppEscapes(s.Main.DeleteUnfinished);
    t.CannotDeleteFile = ExpandAppEscapes(s.Main.CannotDeleteFile);
    t.UnsafeBatchName = ExpandAppEscapes(s.Main.UnsafeBatchName);
    t.CannotWriteScript = ExpandAppEscapes(s.Main.CannotWriteScript);
    t.ExportIsInput = ExpandAppEscapes(s.Main.ExportIsInput);
    t.Progress.ConvertingFile = s.Progress.ConvertingFile;
    t.Progress.Pass = s.Progress.Conversion_Pass;
    t.Progress.Speed = s.Progress.Conversion_Speed;
    t.Progress.FramesPerSecond = s.Progress.Conversion_FramesPerSecond;
    t.Progress.Frame = s.Progress.Conversion_Frame;
    t.Progress.Complete = s.Progress.Conversion_Complete;
    t.Progress.Progress = s.Progress.lblProgress;
    return t;
}
