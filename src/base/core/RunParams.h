#pragma once

#include "base/core/EncodingParams.h"

#include <QString>
#include <QtGlobal>

// Options taken from the program's own command line for one run. They override the stored
// settings for this session and are never saved.
struct TRunParams {
    bool bAutoConvert = false;             // start converting once all windows exist (unattended run)
    bool bAutoClose = false;               // close when the conversion ends normally, saving nothing
    TOverwriteParams Overwrite = opRename; // overwrite rule given on the command line
    bool bOverwriteParams = false;         // Overwrite was given and replaces the main window's choice
    QString OutFile;                       // output file for unattended runs
    QString OutDir;                        // output directory for unattended runs
    qint32 Silent = 0;                     // 0 normal; 1 silent; 2 silent, also about errors
    bool bNoGui = false;                   // run unattended without windows (terminal front end)
    QString ExportFile;                    // with bAutoConvert: write the conversion as a script instead
    bool bShowHelp = false;                // print the command-line usage and end
    bool bShowVersion = false;             // print the program version and end

    // Back to the state of a run without command-line options.
    void Clear();

    friend bool operator==(const TRunParams&, const TRunParams&) = default;
};
