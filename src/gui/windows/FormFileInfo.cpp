/*
 * Fills a window with the properties of one media file and writes them out as a text report. Data
 * comes in two ways: a record, handed in or probed off the GUI thread, passes through fill() to
 * the basic page, while startReading() sets off the MediaInfo part, the ffprobe part, the
 * checksums and the hexadecimal view. A stamp of path, size and modification time decides whether
 * pages already read may stay. The counters FDetailsGeneration and FRecordProbe make late results
 * fall away, so they must be raised whenever a request is replaced. Worker lambdas get copies of
 * what they need, and the GUI thread puts their results into the widgets.
 */
#include "gui/windows/FormFileInfo.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/AtomicFile.h"
#include "base/core/Numbers.h"
#include "base/core/QepMemIniFile.h"
#include "base/core/Version.h"
#include "base/media/FFProbe.h"
#include "base/media/FileInfoValues.h"
#include "base/media/MediaInfo.h"
#include "base/media/ProbeOutputParser.h"
#include "base/media/ToolsInfo.h"
#include "base/media/VideoProbe.h"
#include "base/style/StyleNames.h"
#include "gui/widgets/LevelProgressBar.h"
#include "gui/widgets/MemoFont.h"
#include "gui/widgets/WrapLabel.h"
#include "gui/windows/AppLinks.h"
#include "gui/windows/HexView.h"
#include "gui/windows/JsonHighlighter.h"
#include "gui/windows/KindRowDelegate.h"
#include "gui/windows/OffGuiThread.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace FIV = FileInfoValues;

// What the MediaInfo part brings back: the three reports, the HTML one rendered.
struct TFormFileInfo::TMediaInfoPart {
    // Stays false when the library gave no valid result; applyMediaInfo() then leaves the three
    // pages alone, so the text taken from the record remains.
    bool Valid = false;
    QString Text;
    QString Json;
    QString Html;
};

// Rows of the ffprobe tree made off the GUI thread; the ones the tree does not take go with it.
class TFormFileInfo::TProbeItems {
public:
    TProbeItems() = default;
    // Two holders of the same rows would both delete them, so copying is barred; TProbePart shares
    // one holder through a shared_ptr and stays copyable itself.
    TProbeItems(const TProbeItems&) = delete;
    TProbeItems& operator=(const TProbeItems&) = delete;
    ~TProbeItems() { qDeleteAll(FItems); }
    void set(QList<QTreeWidgetItem*> items) {
        // Rows from an earlier call are freed first, so the new list must not contain any of them.
        qDeleteAll(FItems);
        FItems = std::move(items);
    }
    // The list is empty afterwards, so the destructor deletes nothing that the tree now owns, and
    // a second call gives no rows.
    QList<QTreeWidgetItem*> take() { return std::exchange(FItems, {}); }

private:
    QList<QTreeWidgetItem*> FItems;
};

// What the ffprobe part brings back: the reader (null when ffprobe could not run), its report
// and the tree rows, coloured for the scheme they were made for.
struct TFormFileInfo::TProbePart {
    std::shared_ptr<TFFProbe> Probe;
    QString Text;
    // Compared with FDark in applyProbe(): rows made for the other scheme are not used.
    bool Dark = false;
    std::shared_ptr<TProbeItems> Items;
};

namespace {

const QString crlf = QStringLiteral("\r\n");

// Keys of the general rows, in the order of FileInfoValues::TGeneralRow.
const char* const generalKeys[] = {"lblFileSize",
                                   "lblDuration",
                                   "lblOverallBitrate",
                                   "lblFormat",
                                   "lblEncodedApplication",
                                   "lblNumberOfDataStreams",
                                   "lblNumberOfVideoStreams",
                                   "lblNumberOfAudioStreams"};
// fill() sets the values by position and GetInfoAsText() looks the captions up by FIV row
// constants, so this order has to match what FIV::Video() returns. The audio keys below stand in
// the same relation to FIV::Audio().
const char* const videoKeys[] = {"lblVideoCodec",      "lblVideoProfile",       "lblVideoBitrate",
                                 "lblResolution",      "lblDisplayAspectRatio", "lblFPS",
                                 "lblScanType",        "lblPixelFormat",        "lblBitsPerPixel",
                                 "lblVideoFrames",     "lblVideoStreamSize",    "lblVideoEncodedLibrary",
                                 "lblVideoStreamIndex"};
const char* const audioKeys[] = {"lblAudioCodec",      "lblAudioProfile",        "lblAudioBitrate",
                                 "lblChannels",        "lblSamplingRate",        "lblBitsPerSample",
                                 "lblAudioFrames",     "lblVideoDelay",          "lblAudioLanguage",
                                 "lblAudioStreamSize", "lblAudioEncodedLibrary", "lblAudioStreamIndex"};

// key("lblFPS") gives "FileInfo.lblFPS", the form used both for looking up strings and as the key
// of FCaptions.
QString key(const char* field) {
    return QStringLiteral("FileInfo.") + QString::fromLatin1(field);
}

struct TKindColors {
    const char* Light;
    const char* Dark;
};

QColor kindColor(const QString& kind, bool dark) {
    if (kind == u"audio")
        return QColor(QString::fromLatin1(dark ? "#2D4834" : "#D5EADC"));
    if (kind == u"video")
        return QColor(QString::fromLatin1(dark ? "#472E2E" : "#FFDDDD"));
    if (kind == u"subtitle")
        return QColor(QString::fromLatin1(dark ? "#452B4A" : "#EBDFEC"));
    // An unknown kind gives an invalid colour, and fill() then stores no colour with the cell.
    return {};
}

// Row colours of the ffprobe tree by row type; 0 gets an invalid colour (selection shift on the
// base colour), negative types none.
QVariant treeTypeColor(int type, bool dark) {
    static const TKindColors colors[] = {{"#FFFACD", "#49432C"},
                                         {"#D5EADC", "#2D4834"},
                                         {"#FFDDDD", "#472E2E"},
                                         {"#D6E0ED", "#2C3749"},
                                         {"#EBDFEC", "#452B4A"}};
    if (type < 0)
        return {};
    // A QVariant that holds an invalid QColor is itself valid, so treeRow() still stores it under
    // KindColorRole. The empty QVariant returned for negative types is not valid, and such rows
    // get no entry at all.
    if (type == 0)
        return QVariant::fromValue(QColor());
    // Types count from 1 and the table from 0: type 3, a video stream, takes colors[2], which is
    // #472E2E in the dark scheme. Types must stay within 1 to 5 here.
    const TKindColors& c = colors[type - 1];
    return QVariant::fromValue(QColor(QString::fromLatin1(dark ? c.Dark : c.Light)));
}

// The numbers are the row types that treeTypeColor() turns into colours; any other stream gets -1
// and so no colour of its own.
int streamRowType(TFFStreamType type) {
    switch (type) {
    case TFFStreamType::ffstAudio:
        return 2;
    case TFFStreamType::ffstVideo:
        return 3;
    case TFFStreamType::ffstSubtitle:
        return 5;
    default:
        return -1;
    }
}

// One row of the ffprobe tree: its text, its type in the hidden column and the colour of that
// type.
QTreeWidgetItem* treeRow(QTreeWidgetItem* parent, const QString& text, int type, bool dark) {
    // With a parent the new row is appended to it and owned by it, so deleting a root frees its
    // whole branch. Without one the caller owns the row until a tree takes it.
    auto* item = parent ? new QTreeWidgetItem(parent, {text, QString::number(type)})
                        : new QTreeWidgetItem(QStringList{text, QString::number(type)});
    const QVariant color = treeTypeColor(type, dark);
    if (color.isValid())
        item->setData(0, TKindRowDelegate::KindColorRole, color);
    return item;
}

void addPairs(QTreeWidgetItem* parent, const QString& title, const TPairs& pairs, int type, bool dark) {
    // An empty group gets no heading either, so no branch is left that opens to nothing.
    if (pairs.isEmpty())
        return;
    QTreeWidgetItem* group = treeRow(parent, title, type, dark);
    // The pair codec_name and h264 becomes the row "codec_name: h264", in the type and colour of
    // its group.
    for (const auto& [k, v] : pairs)
        treeRow(group, k + QStringLiteral(": ") + v, type, dark);
}

// The top rows of the ffprobe tree, made without a tree (so on any thread) for the tree to take
// in one step.
QList<QTreeWidgetItem*> probeTreeItems(const TFFProbe& probe, bool dark) {
    QList<QTreeWidgetItem*> roots;
    // A null parent keeps the row out of any widget, which is what lets the whole list be built on
    // a worker thread.
    QTreeWidgetItem* format = treeRow(nullptr, QStringLiteral("FORMAT"), 1, dark);
    roots << format;
    const TFFFormat& f = probe.Format();
    // The heading starts as plain "FORMAT" and is extended once format_name is known, so it still
    // reads properly when ffprobe gave no such entry.
    if (!f.FormatInfo.isEmpty()) {
        addPairs(format, QStringLiteral("Info"), f.FormatInfo, 1, dark);
        if (f.FormatInfo.ContainsKey(QStringLiteral("format_name")))
            format->setText(0,
                            QStringLiteral("FORMAT - ") + f.FormatInfo.value(QStringLiteral("format_name")));
    }
    addPairs(format, QStringLiteral("Tags"), f.FormatTags, 1, dark);

    const auto& streams = probe.Streams().Items;
    // This root is added even for a file without streams, reading "STREAMS (0)"; the chapters root
    // below appears only when there are chapters.
    QTreeWidgetItem* streamsRoot =
        treeRow(nullptr, QStringLiteral("STREAMS (%1)").arg(streams.size()), 0, dark);
    roots << streamsRoot;
    for (qsizetype n = 0; n < streams.size(); ++n) {
        const TFFStream& st = *streams.at(n);
        const int type = streamRowType(st.StreamType);
        // Streams are numbered from 1 here, and keys that are absent are skipped: the second
        // stream, with type audio and codec aac, reads "Stream 2 - audio - aac".
        QString text = QStringLiteral("Stream ") + QString::number(n + 1);
        for (const char* k : {"codec_type", "codec_name"})
            if (st.StreamInfo.ContainsKey(QString::fromLatin1(k)))
                text += QStringLiteral(" - ") + st.StreamInfo.value(QString::fromLatin1(k));
        QTreeWidgetItem* row = treeRow(streamsRoot, text, type, dark);
        addPairs(row, QStringLiteral("Info"), st.StreamInfo, type, dark);
        addPairs(row, QStringLiteral("Disposition"), st.StreamDisposition, type, dark);
        addPairs(row, QStringLiteral("Tags"), st.StreamTags, type, dark);
    }
    const auto& chapters = probe.Chapters().Items;
    if (!chapters.isEmpty()) {
        QTreeWidgetItem* chaptersRoot =
            treeRow(nullptr, QStringLiteral("CHAPTERS (%1)").arg(chapters.size()), 4, dark);
        roots << chaptersRoot;
        for (qsizetype n = 0; n < chapters.size(); ++n) {
            QTreeWidgetItem* row =
                treeRow(chaptersRoot, QStringLiteral("Chapter ") + QString::number(n + 1), 4, dark);
            addPairs(row, QStringLiteral("Info"), chapters.at(n)->ChapterInfo, 4, dark);
            addPairs(row, QStringLiteral("Tags"), chapters.at(n)->ChapterTags, 4, dark);
        }
    }
    return roots;
}

// Removes the first run of five blanks in every line (the library pads its captions).
QString compactMediaInfoText(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        // A caption followed by twelve blanks keeps seven. Columns that lined up still do as long
        // as each of their lines has such a run, because each loses the same five.
        const qsizetype at = line.indexOf(QStringLiteral("     "));
        if (at >= 0)
            line.remove(at, 5);
    }
    return lines.join(u'\n');
}

} // namespace

TFormFileInfo::TFormFileInfo(TAppParams& ap, const TAppStrings& strings, QWidget* parent)
    : QWidget(parent, Qt::Window), FAp(ap), FStrings(strings) {
    setObjectName(QStringLiteral("FormFileInfo"));
    // Runs each time a report is made, so it reads FAp as it is then, not as it was when the
    // window was built.
    FToolsInfo = [this]() { return BuildToolsInfoText(FAp, 18); };
    // Has to come first: SetLang() and SetStyleColors() both use the widgets made here without
    // asking whether they exist.
    buildUi();
    SetLang();
    SetStyleColors(FAp.StyleName);
    connect(&FChecksumJob, &TChecksumJob::progress, this, [this](qint64 done, qint64 total) {
        // The bar runs from 0 to 1000, so 512 of 2048 bytes sets 250. The product is taken in 64
        // bits before the cast to int, and a total of zero shows an empty bar instead of dividing
        // by it.
        FChecksumProgress->setValue(total > 0 ? int(done * 1000 / total) : 0);
    });
    connect(&FChecksumJob, &TChecksumJob::finished, this, &TFormFileInfo::onChecksums);
    resize(FSettings.Width, FSettings.Height);
}

TFormFileInfo::~TFormFileInfo() {
    // This body runs before the members and the child widgets are destroyed, so the job is told to
    // stop while the labels and the bar that its signals write to still exist.
    FChecksumJob.cancel();
}

QString TFormFileInfo::caption(const QString& k) const {
    return FStrings.text(k);
}

QGridLayout* TFormFileInfo::newForm(QWidget* parent) {
    // Captions and values in two columns, like a form layout, but one that gives a value of
    // several lines the height of its lines.
    auto* grid = new QGridLayout(parent);
    grid->setColumnStretch(1, 1);
    return grid;
}

// Adds one caption and value pair and registers the caption under its key, from where SetLang()
// translates it and GetInfoAsText() reads it. For "FileInfo.lblMD5" the caption is named "lblMD5"
// and the value "dlblMD5". Each key should be added once, since a second insert would replace the
// first label in FCaptions.
QLabel* TFormFileInfo::addRow(QGridLayout* form, const QString& k, QList<QLabel*>& values) {
    auto* cap = new QLabel(this);
    cap->setObjectName(k.section(u'.', 1));
    FCaptions.insert(k, cap);
    // A value longer than its column takes further lines, so the window need not widen.
    auto* value = new TWrapLabel({}, this);
    value->setObjectName(u'd' + k.section(u'.', 1));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An empty QGridLayout already reports one row, so the first pair has to be given row 0
    // explicitly. In the video and audio boxes the combo box occupies row 0, and the first pair
    // there lands in row 1.
    const int row = form->count() == 0 ? 0 : form->rowCount();
    form->addWidget(cap, row, 0);
    form->addWidget(value, row, 1);
    values << value;
    return value;
}

void TFormFileInfo::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* top = newForm(nullptr);
    QList<QLabel*> links;
    FFileLink = addRow(top, key("lblFileName"), links);
    FDirLink = addRow(top, key("lblDirectory"), links);
    for (QLabel* link : {FFileLink, FDirLink}) {
        // A long path must not widen the window past the screen; it stays on its line.
        link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        link->setWordWrap(false);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
        // The label does not open links by itself unless told to, it emits this signal; the URL is
        // the encoded one that fill() puts into the href.
        connect(link, &QLabel::linkActivated, this,
                [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    }
    root->addLayout(top);

    FTabs = new QTabWidget(this);
    root->addWidget(FTabs, 1);

    // Basic info.
    auto* basic = new QWidget;
    basic->setObjectName(QStringLiteral("tabBasicInfo"));
    auto* basicLayout = new QGridLayout(basic);
    auto* general = new QGroupBox(basic);
    general->setObjectName(QStringLiteral("gbGeneralInfo"));
    auto* generalForm = newForm(general);
    for (const char* k : generalKeys)
        addRow(generalForm, key(k), FGeneralValues);
    // The digest labels go into a list of their own, not into FGeneralValues: fill() and
    // clearBasicPage() walk that list by position, while the digests belong to the detail pages
    // and must outlast a refill for the same file.
    QList<QLabel*> sums;
    FCrc = addRow(generalForm, QStringLiteral("FileInfo.lblCRC32"), sums);
    FMd5 = addRow(generalForm, QStringLiteral("FileInfo.lblMD5"), sums);
    FSha256 = addRow(generalForm, QStringLiteral("FileInfo.lblSHA256"), sums);
    FChecksumProgress = new TLevelProgressBar(general);
    FChecksumProgress->setRange(0, 1000);
    FChecksumProgress->setTextVisible(false);
    FChecksumProgress->setMaximumHeight(8);
    FChecksumProgress->hide();
    generalForm->addWidget(FChecksumProgress, generalForm->rowCount(), 0, 1, 2);
    generalForm->setRowStretch(generalForm->rowCount(), 1); // the rows stay at the top
    for (QLabel* sum : sums) {
        // eventFilter() copies a digest on a double click; without this line it would not see the
        // label's events.
        sum->installEventFilter(this);
        // The digests wrap between their groups instead of widening the window.
        sum->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sum->setWordWrap(true);
    }
    basicLayout->addWidget(general, 0, 0);

    auto* video = new QGroupBox(basic);
    video->setObjectName(QStringLiteral("gbVideoStream"));
    auto* videoForm = newForm(video);
    FVideoNo = new QComboBox(video);
    FVideoNo->setObjectName(QStringLiteral("cbVideoStreamNo"));
    // Placed before the rows, across both columns, so that addRow() carries on below it.
    videoForm->addWidget(FVideoNo, 0, 0, 1, 2);
    for (const char* k : videoKeys)
        addRow(videoForm, key(k), FVideoValues);
    videoForm->setRowStretch(videoForm->rowCount(), 1);
    basicLayout->addWidget(video, 0, 1);

    auto* audio = new QGroupBox(basic);
    audio->setObjectName(QStringLiteral("gbAudioStream"));
    auto* audioForm = newForm(audio);
    FAudioNo = new QComboBox(audio);
    FAudioNo->setObjectName(QStringLiteral("cbAudioStreamNo"));
    audioForm->addWidget(FAudioNo, 0, 0, 1, 2);
    for (const char* k : audioKeys)
        addRow(audioForm, key(k), FAudioValues);
    audioForm->setRowStretch(audioForm->rowCount(), 1);
    basicLayout->addWidget(audio, 0, 2);
    // Both boxes share one slot, which reads the two choices together. Code that fills or clears
    // them has to set FFilling, or each change of index would start another fill.
    for (QComboBox* box : {FVideoNo, FAudioNo})
        connect(box, &QComboBox::currentIndexChanged, this, &TFormFileInfo::onStreamChosen);

    auto* dataCaption = new QLabel(basic);
    dataCaption->setObjectName(QStringLiteral("lblDataStreams"));
    FCaptions.insert(key("lblDataStreams"), dataCaption);
    basicLayout->addWidget(dataCaption, 1, 0, 1, 3);
    FDataStreams = new QTableWidget(0, 2, basic);
    FDataStreams->setObjectName(QStringLiteral("ngDataStreams"));
    FDataStreams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FDataStreams->setSelectionBehavior(QAbstractItemView::SelectRows);
    FDataStreams->horizontalHeader()->setStretchLastSection(true);
    FDataStreams->verticalHeader()->hide();
    FDataStreams->setShowGrid(false);
    FGridDelegate = new TKindRowDelegate(FDataStreams);
    FDataStreams->setItemDelegate(FGridDelegate);
    basicLayout->addWidget(FDataStreams, 2, 0, 1, 3);
    basicLayout->setRowStretch(2, 1);
    FTabs->addTab(basic, QString());

    // MediaInfo.
    auto* mediaInfo = new QWidget;
    mediaInfo->setObjectName(QStringLiteral("tabMediaInfo"));
    auto* miLayout = new QVBoxLayout(mediaInfo);
    auto* miButtons = new QHBoxLayout;
    // A button group is exclusive unless told otherwise, so setMediaInfoView() need only check one
    // button and the others go off.
    auto* group = new QButtonGroup(mediaInfo);
    for (auto [button, name] :
         {std::pair{&FBtnTxt, "TXT"}, std::pair{&FBtnHtml, "HTML"}, std::pair{&FBtnJson, "JSON"}}) {
        *button = new QToolButton(mediaInfo);
        (*button)->setText(QString::fromLatin1(name));
        (*button)->setObjectName(QStringLiteral("btnMediaInfo") + QString::fromLatin1(name));
        (*button)->setCheckable(true);
        group->addButton(*button);
        miButtons->addWidget(*button);
        const QString view = QString::fromLatin1(name);
        // clicked comes from the user's click and not from setChecked(), so setMediaInfoView()
        // does not call itself through the button it checks.
        connect(*button, &QToolButton::clicked, this, [this, view]() { setMediaInfoView(view); });
    }
    miButtons->addStretch();
    miLayout->addLayout(miButtons);
    FMediaInfoStack = new QStackedWidget(mediaInfo);
    FMediaInfoText = new QPlainTextEdit(mediaInfo);
    FMediaInfoText->setObjectName(QStringLiteral("meMediaInfoText"));
    FMediaInfoHtml = new QTextBrowser(mediaInfo);
    FMediaInfoHtml->setObjectName(QStringLiteral("htmlMediaInfo"));
    FMediaInfoHtml->setOpenExternalLinks(true);
    FMediaInfoJson = new QPlainTextEdit(mediaInfo);
    FMediaInfoJson->setObjectName(QStringLiteral("meMediaInfoJson"));
    FJsonHighlighter = new TJsonHighlighter(FMediaInfoJson->document());
    for (QPlainTextEdit* memo : {FMediaInfoText, FMediaInfoJson}) {
        memo->setReadOnly(true);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    FMediaInfoStack->addWidget(FMediaInfoText);
    FMediaInfoStack->addWidget(FMediaInfoHtml);
    FMediaInfoStack->addWidget(FMediaInfoJson);
    miLayout->addWidget(FMediaInfoStack, 1);
    FTabs->addTab(mediaInfo, QStringLiteral("MediaInfo"));
    // Must follow the creation of the three buttons and of the stack's pages, all of which it
    // uses.
    setMediaInfoView(FSettings.MediaInfoTab);

    // FFprobe.
    auto* probe = new QSplitter(Qt::Horizontal);
    probe->setObjectName(QStringLiteral("tabFFprobe"));
    FProbeText = new QPlainTextEdit(probe);
    FProbeText->setObjectName(QStringLiteral("meFFprobe"));
    FProbeText->setReadOnly(true);
    FProbeText->setLineWrapMode(QPlainTextEdit::NoWrap);
    FProbeTree = new QTreeWidget(probe);
    FProbeTree->setObjectName(QStringLiteral("ngFFprobe"));
    FProbeTree->setColumnCount(2);
    FProbeTree->setHeaderHidden(true);
    // The second column carries the row type as text, written by treeRow(); it is data, not
    // something to show.
    FProbeTree->setColumnHidden(1, true);
    FTreeDelegate = new TKindRowDelegate(FProbeTree);
    FProbeTree->setItemDelegate(FTreeDelegate);
    FTabs->addTab(probe, QStringLiteral("FFprobe"));

    // HEX.
    auto* hex = new QWidget;
    hex->setObjectName(QStringLiteral("tabHex"));
    auto* hexLayout = new QVBoxLayout(hex);
    auto* hexInfo = new QHBoxLayout;
    FFileContent = new QLabel(hex);
    FFileContent->setObjectName(QStringLiteral("lblFileContent"));
    FCurrentOffset = new QLabel(hex);
    FCurrentOffset->setObjectName(QStringLiteral("lblCurrentOffset"));
    hexInfo->addWidget(FFileContent);
    hexInfo->addStretch();
    hexInfo->addWidget(FCurrentOffset);
    hexLayout->addLayout(hexInfo);
    FHex = new THexView(hex);
    FHex->setObjectName(QStringLiteral("hexView"));
    hexLayout->addWidget(FHex, 1);
    connect(FHex, &THexView::currentOffsetChanged, this, [this](qint64 offset) {
        // A negative offset means there is no position to show, so the caption stands alone.
        FCurrentOffset->setText(FStrings.FileInfo.lblCurrentOffset + u' ' +
                                (offset < 0 ? QString() : HexOffsetText(offset)));
    });
    FTabs->addTab(hex, QStringLiteral("HEX"));

    // Buttons.
    auto* buttons = new QHBoxLayout;
    FBtnCopy = new QPushButton(this);
    FBtnCopy->setObjectName(QStringLiteral("btnCopy"));
    FBtnSave = new QPushButton(this);
    FBtnSave->setObjectName(QStringLiteral("btnSave"));
    FBtnClose = new QPushButton(this);
    FBtnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(FBtnCopy);
    buttons->addStretch();
    buttons->addWidget(FBtnSave);
    buttons->addWidget(FBtnClose);
    root->addLayout(buttons);
    connect(FBtnCopy, &QPushButton::clicked, this, &TFormFileInfo::copyReport);
    connect(FBtnSave, &QPushButton::clicked, this, &TFormFileInfo::saveReportAs);
    connect(FBtnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TFormFileInfo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SetLang();
}

// Writes every translated text again from FStrings. It is called on a language change and also by
// fill() and ClearAll(), so it must be able to run any number of times and must leave the values
// alone.
void TFormFileInfo::SetLang() {
    updateCaption();
    for (auto it = FCaptions.cbegin(); it != FCaptions.cend(); ++it) {
        // The names of the digests are the same in every language, so they are written here and
        // not looked up.
        if (it.key() == u"FileInfo.lblCRC32")
            it.value()->setText(QStringLiteral("CRC32:"));
        else if (it.key() == u"FileInfo.lblMD5")
            it.value()->setText(QStringLiteral("MD5:"));
        else if (it.key() == u"FileInfo.lblSHA256")
            it.value()->setText(QStringLiteral("SHA-256:"));
        else
            it.value()->setText(caption(it.key()));
    }
    for (QLabel* sum : {FCrc, FMd5, FSha256})
        sum->setToolTip(FStrings.FileInfo.ChecksumCopyHint);
    // The boxes are found by the object names given in buildUi(); renaming one there needs the
    // same change here, because the result is used at once.
    findChild<QGroupBox*>(QStringLiteral("gbGeneralInfo"))->setTitle(caption(key("gbGeneralInfo")));
    findChild<QGroupBox*>(QStringLiteral("gbVideoStream"))->setTitle(caption(key("gbVideoStream")));
    findChild<QGroupBox*>(QStringLiteral("gbAudioStream"))->setTitle(caption(key("gbAudioStream")));
    FDataStreams->setHorizontalHeaderLabels(
        {caption(key("ColumnTitle_Stream")), caption(key("ColumnTitle_Details"))});
    // Relies on the basic page being the first tab added. The other tabs carry fixed names set in
    // buildUi().
    FTabs->setTabText(0, caption(key("tabBasicInfo")));
    FBtnCopy->setText(caption(key("btnCopy")));
    FBtnCopy->setToolTip(caption(key("actCopy")));
    FBtnSave->setText(caption(key("actSave")));
    FBtnClose->setText(caption(key("actClose")));
    FFileContent->setText(FStrings.FileInfo.lblFileContent + u' ' +
                          SizeToStr(FHex->fileSize(), QStringLiteral(" bytes")));
}

// "Video file properties   ::   clip.mp4   ::   1.50 MB" once a file is shown.
void TFormFileInfo::updateCaption() {
    QString title = FStrings.text(key("Caption"));
    if (!FFileName.isEmpty())
        title += QStringLiteral("   ::   ") + QFileInfo(FFileName).fileName() + QStringLiteral("   ::   ") +
                 SizeToStr(FFileSize, QStringLiteral(" bytes"));
    setWindowTitle(title);
}

void TFormFileInfo::SetStyleColors(const QString& styleName) {
    // FDark is the scheme the window is painted in; FAp.DarkStyle may change before this method is
    // called again. Rows already made keep their stored colours, and the next fill finds through
    // detailsReadFor() that the scheme differs and reads the detail pages again.
    FDark = FAp.DarkStyle;
    for (TKindRowDelegate* d : {FGridDelegate, FTreeDelegate}) {
        d->setDark(FDark);
        d->setBlackSelectedText(IsAuricStyle(styleName));
    }
    FJsonHighlighter->setDark(FDark);
    const QFont mono = MemoFont(FAp.MonospaceFont);
    for (QWidget* memo : std::initializer_list<QWidget*>{FMediaInfoText, FMediaInfoJson, FProbeText, FHex})
        memo->setFont(mono);
    FDataStreams->viewport()->update();
    FProbeTree->viewport()->update();
}

void TFormFileInfo::ClearAll() {
    clearBasicPage();
    clearDetailPages();
    SetLang();
}

void TFormFileInfo::clearBasicPage() {
    FFileLink->clear();
    FDirLink->clear();
    // shownFile() reads this property, so from here on the window has no path until fill() sets
    // one.
    FFileLink->setProperty("path", QString());
    FDirLink->setProperty("path", QString());
    // Clearing a combo box changes its current index and emits a signal; the flag makes
    // onStreamChosen() ignore it.
    FFilling = true;
    FAudioNo->clear();
    FVideoNo->clear();
    FFilling = false;
    for (const QList<QLabel*>* list : {&FGeneralValues, &FVideoValues, &FAudioValues})
        for (QLabel* l : *list)
            l->clear();
    FDataStreams->setRowCount(0);
}

// The pages read off the GUI thread; parts still being read are dropped when they come back.
void TFormFileInfo::clearDetailPages() {
    // Every part started earlier carries the old number and fails the comparison when it returns,
    // which is how a running read is discarded without being stopped.
    ++FDetailsGeneration;
    // With an empty stamp detailsReadFor() answers no for every file, so the next request reads
    // afresh.
    FDetailsStamp = {};
    FMediaInfoPending = FProbePending = false;
    // Lets fill() put the record's own MediaInfo text in the page again until the full report is
    // back.
    FMediaInfoShown = false;
    FChecksumJob.cancel();
    for (QLabel* l : {FCrc, FMd5, FSha256})
        l->clear();
    FChecksumProgress->hide();
    FMediaInfoText->clear();
    FMediaInfoHtml->clear();
    FMediaInfoJson->clear();
    FProbeText->clear();
    FProbeTree->clear();
    FHex->clear();
}

TFormFileInfo::TFileStamp TFormFileInfo::stampOf(const QString& fileName) {
    const QFileInfo file(fileName);
    // An empty name, a missing file or a folder gives an empty stamp, which counts as not valid.
    if (fileName.isEmpty() || !file.isFile())
        return {};
    // The absolute path makes a relative and a full spelling of the same file compare equal; size
    // and modification time show whether the content may have changed since.
    return {file.absoluteFilePath(), file.size(), file.lastModified()};
}

// The detail pages, the checksums and the hexadecimal view of the file `stamp` names.
void TFormFileInfo::startReading(const TFileStamp& stamp) {
    // Must come before the next line, since it resets FDetailsStamp. It also cancels the checksums
    // of the previous file before new ones are started.
    clearDetailPages();
    FDetailsStamp = stamp;
    FDetailsDark = FAp.DarkStyle;
    // For an invalid stamp the path is empty: no part is started, the digest labels are disabled
    // and no checksum job runs.
    startDetails(stamp.Path);
    for (QLabel* l : {FCrc, FMd5, FSha256})
        l->setEnabled(stamp.isValid());
    if (stamp.isValid()) {
        FChecksumProgress->setValue(0);
        FChecksumProgress->show();
        FChecksumJob.start(stamp.Path);
    }
    FHex->setFileName(stamp.Path);
    FFileContent->setText(FStrings.FileInfo.lblFileContent + u' ' +
                          SizeToStr(FHex->fileSize(), QStringLiteral(" bytes")));
}

bool TFormFileInfo::detailsReadFor(const TFileStamp& stamp) const {
    // An invalid stamp never matches, so a missing file always clears the pages. The scheme counts
    // too, because the HTML report and the tree rows have their colours built in when they are
    // made.
    return stamp.isValid() && stamp == FDetailsStamp && FDetailsDark == FAp.DarkStyle;
}

// Pages kept from an earlier fill: their signals follow as if they had just been read.
void TFormFileInfo::announceKeptDetails() {
    const quint64 generation = FDetailsGeneration;
    // The state is taken now, not when the call runs. If ffprobe is still reading, `details` is
    // false and partDone() will emit detailsReady() later; taking it later could announce the same
    // pages twice. The checksums work in the same way through onChecksums().
    const bool details = !FMediaInfoPending && !FProbePending;
    const bool sums = !FChecksumJob.isRunning();
    QMetaObject::invokeMethod(
        this,
        [this, generation, details, sums]() {
            // The file was changed or cleared before the queued call ran, so the pages it speaks
            // of are gone.
            if (generation != FDetailsGeneration)
                return;
            if (details)
                emit detailsReady();
            if (sums)
                emit checksumsReady();
        },
        Qt::QueuedConnection);
}

std::shared_ptr<const TVideoFileInfo> TFormFileInfo::currentRecord() const {
    // The file is looked up on disk at each call, so a record stops being current as soon as the
    // size or modification time differs, or when the file has been removed.
    if (!FRecord || !FRecordStamp.isValid() || !(stampOf(FRecordStamp.Path) == FRecordStamp))
        return nullptr;
    return FRecord;
}

void TFormFileInfo::ShowFile(const QString& fileName) {
    const TFileStamp stamp = stampOf(fileName);
    if (const auto record = currentRecord(); record && stamp.isValid() && stamp == FRecordStamp) {
        // The local shared_ptr has to live through this call: fill() replaces FRecord while it is
        // still reading from the object passed here.
        UpdateList(*record, 1, 1);
        return;
    }
    // The detail parts need no record: they start now, beside the record's probe.
    if (!detailsReadFor(stamp)) {
        // Nothing of the file shown before stands while the new one is read.
        FRecord.reset();
        FRecordStamp = {};
        clearBasicPage();
        startReading(stamp);
    } else {
        // Reached, for example, when the same file is asked for again while its first probe is
        // still running: the detail pages stay and only the record is probed anew.
        announceKeptDetails();
    }
    probeRecord(fileName, 1, 1);
}

// The record of `fileName` probed off the GUI thread; only the newest probe fills the window.
void TFormFileInfo::probeRecord(const QString& fileName, int audioStreamNo, int videoStreamNo) {
    // Each probe takes the next number. fill() raises the counter as well, so a record handed in
    // meanwhile also outdates this one.
    const quint64 probe = ++FRecordProbe;
    // Copied on the GUI thread, so that the worker does not read FAp while it may be changed here.
    const QString ffmpeg = FAp.ffmpeg;
    const QString mediaInfo = FAp.MediaInfoDll;
    runOffGuiThread<TVideoFileInfo>(
        this, [fileName, ffmpeg, mediaInfo] { return GetVideoFileInfo(fileName, ffmpeg, mediaInfo); },
        [this, probe, audioStreamNo, videoStreamNo](const TVideoFileInfo& info) {
            // The last argument is false because ShowFile() has by then either started the detail
            // parts or queued their announcement; true would send the signals a second time.
            if (probe == FRecordProbe)
                fill(info, audioStreamNo, videoStreamNo, false);
        });
}

void TFormFileInfo::setMediaInfoView(const QString& name) {
    // The name is kept as given, and anything other than TXT or JSON shows the HTML page.
    FSettings.MediaInfoTab = name;
    if (name == u"TXT") {
        FBtnTxt->setChecked(true);
        FMediaInfoStack->setCurrentWidget(FMediaInfoText);
    } else if (name == u"JSON") {
        FBtnJson->setChecked(true);
        FMediaInfoStack->setCurrentWidget(FMediaInfoJson);
    } else {
        FBtnHtml->setChecked(true);
        FMediaInfoStack->setCurrentWidget(FMediaInfoHtml);
    }
}

void TFormFileInfo::UpdateList(const TVideoFileInfo& info, int audioStreamNo, int videoStreamNo) {
    fill(info, audioStreamNo, videoStreamNo, true);
}

void TFormFileInfo::fill(const TVideoFileInfo& info, int audioStreamNo, int videoStreamNo,
                         bool announceKept) {
    // The page may be cleared and given new text below; with updates off until the end it is
    // painted once, without a blank in between.
    FMediaInfoText->setUpdatesEnabled(false);
    ++FRecordProbe; // a record being probed for an earlier request no longer fills the window
    const QFileInfo file(info.FileName);
    const TFileStamp stamp = stampOf(info.FileName);
    clearBasicPage();
    // The slow parts first, so that they run while this thread fills the rest; the ones read
    // for the same unchanged file stay.
    if (!detailsReadFor(stamp))
        startReading(stamp);
    else if (announceKept)
        announceKeptDetails();
    SetLang();
    FFileName = info.FileName;
    FFileSize = info.FileSize;
    // `info` may be the very object FRecord held until this line. It stays readable because
    // ShowFile() and onStreamChosen() hold their own shared_ptr to it during the call.
    FRecord = std::make_shared<const TVideoFileInfo>(info);
    FRecordStamp = stamp;
    // SetLang() ran before the name and size were set, so the title has to be built once more.
    updateCaption();

    // The record's own MediaInfo text stands until the full reports arrive.
    if (!FMediaInfoShown)
        FMediaInfoText->setPlainText(info.MediaInfoFull_Text.trimmed());

    // Adding the first item and setting the index both emit currentIndexChanged; without the flag
    // onStreamChosen() would start a new fill from inside this one.
    FFilling = true;
    const auto fillNumbers = [](QComboBox* box, int count, int chosen) {
        for (int i = 1; i <= count; ++i)
            box->addItem(QString::number(i));
        // Choice 2 of 3 selects index 1; choice 0, or 5 of 3, falls back to the first entry. With
        // no streams the box is empty and the index has no effect.
        box->setCurrentIndex(chosen < 1 || chosen > count ? 0 : chosen - 1);
        box->setEnabled(count > 1);
    };
    fillNumbers(FAudioNo, info.NumberOfAudioStreams, audioStreamNo);
    fillNumbers(FVideoNo, info.NumberOfVideoStreams, videoStreamNo);
    FFilling = false;

    // Both values go into a single arg() call on purpose. An encoded path contains sequences such
    // as %20, which a second chained arg() could take for a place marker. The shown name is
    // escaped, because the label reads it as rich text: "a & b.mkv" needs its ampersand as an
    // entity.
    FFileLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded),
                                file.fileName().toHtmlEscaped()));
    FDirLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(QUrl::fromLocalFile(file.absolutePath()).toString(QUrl::FullyEncoded),
                               QDir::toNativeSeparators(file.absolutePath()).toHtmlEscaped()));
    // The plain path is kept beside the link for shownFile(), so that nobody has to take it out of
    // the HTML again.
    FFileLink->setProperty("path", file.absoluteFilePath());
    FDirLink->setProperty("path", file.absolutePath());

    // The list is matched to the labels by position, so it must not be longer than generalKeys; a
    // row added in FileInfoValues needs a key there too.
    const QStringList general = FIV::General(info);
    for (qsizetype i = 0; i < general.size(); ++i)
        FGeneralValues[i]->setText(general.at(i));

    // Stream numbers count from 1: 2 gives index 1, while 0 and negative numbers mean the first
    // stream.
    const int videoIndex = (videoStreamNo < 1 ? 1 : videoStreamNo) - 1;
    const int audioIndex = (audioStreamNo < 1 ? 1 : audioStreamNo) - 1;
    const QStringList videoValues = FIV::Video(info, videoIndex, FStrings);
    for (qsizetype i = 0; i < videoValues.size(); ++i) {
        FVideoValues[i]->setText(videoValues.at(i));
        FVideoValues[i]->setEnabled(info.NumberOfVideoStreams > 0);
    }
    const QStringList audioValues = FIV::Audio(info, audioIndex);
    for (qsizetype i = 0; i < audioValues.size(); ++i) {
        FAudioValues[i]->setText(audioValues.at(i));
        FAudioValues[i]->setEnabled(info.NumberOfAudioStreams > 0);
    }

    int rows = 0;
    for (const TSTreamInfoStr& line : info.StreamsStr)
        rows += line.StreamExists ? 1 : 0;
    FDataStreams->setRowCount(rows); // at once: no relayout per row
    int row = 0;
    for (const TSTreamInfoStr& line : info.StreamsStr) {
        if (!line.StreamExists)
            continue;
        // One line of the record is split into the two columns, and the kind found in its details
        // picks the colour for both cells.
        const auto [stream, details] = FIV::SplitStreamLine(line.Str1);
        const QColor color = kindColor(FIV::StreamKind(details), FDark);
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? stream : details);
            if (color.isValid())
                item->setData(TKindRowDelegate::KindColorRole, QVariant::fromValue(color));
            FDataStreams->setItem(row, c, item);
        }
        ++row;
    }
    FDataStreams->resizeColumnToContents(0);

    // Painting is allowed again before the window is measured, and the signal comes last, so
    // whoever receives it finds the basic page complete.
    FMediaInfoText->setUpdatesEnabled(true);
    fitWidthToValues();
    emit basicInfoShown();
}

void TFormFileInfo::fitWidthToValues() {
    // Wider where the values ask for it, as far as the screen allows; beyond that they take
    // further lines.
    const QScreen* display = screen();
    if (!display)
        return;
    // The new texts reach the window's size hint as the layouts inside it settle, level by
    // level: let them settle now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect room = display->availableGeometry();
    // The borders count against the screen as well, but a hidden window has no frame to measure
    // yet and is taken to have none.
    const int frame = isVisible() ? frameGeometry().width() - width() : 0;
    // With a screen 1366 wide, a frame of 16 and a size hint of 1500, the result is 1350. A result
    // no wider than the window changes nothing, so this method never narrows it.
    const int wanted = std::min(sizeHint().width(), room.width() - frame);
    if (wanted <= width())
        return;
    resize(wanted, height());
    // QRect::right() is the last column inside, hence the added 1: on a screen from 0 to 1919 a
    // frame 1400 wide moves to 520. The left edge of the screen wins if the frame is wider than
    // the room.
    if (isVisible() && frameGeometry().right() > room.right())
        move(std::max(room.left(), room.right() + 1 - frameGeometry().width()), y());
}

void TFormFileInfo::startDetails(const QString& fileName) {
    // The number is taken after clearDetailPages() has raised it too; what matters is that both
    // workers below carry the value that is current from now on.
    const quint64 generation = ++FDetailsGeneration;
    // Both flags are set before either part starts, so the first one back cannot find the other
    // already marked as done.
    FMediaInfoPending = FProbePending = !fileName.isEmpty();
    if (fileName.isEmpty())
        return;
    // Copied for the workers, which call it on their own threads after reading, whether or not the
    // read succeeded.
    const auto hook = FPartReadHook;
    // The MediaInfo library and ffprobe read the file side by side; each page is filled when
    // its part is back, so the slower part alone sets when the window is complete.
    // ffprobe first: its run is the longer one.
    const QString ffprobe = FAp.ffprobe;
    const bool dark = FAp.DarkStyle;
    runOffGuiThread<TProbePart>(
        this,
        [fileName, ffprobe, dark, hook]() {
            TProbePart part;
            part.Probe = std::make_shared<TFFProbe>();
            if (part.Probe->ReadFile(ffprobe, fileName)) {
                part.Text = part.Probe->AsText(QStringLiteral("  "));
                part.Dark = dark;
                part.Items = std::make_shared<TProbeItems>();
                part.Items->set(probeTreeItems(*part.Probe, dark));
            } else {
                // A null reader tells applyProbe() that there is nothing to show; the signals are
                // still sent.
                part.Probe.reset();
            }
            if (hook)
                hook(TDetailPart::FFprobe, fileName);
            return part;
        },
        [this, generation](const TProbePart& part) {
            // A part that is out of date is simply let go, and TProbeItems frees its rows.
            if (FDetailsGeneration == generation)
                applyProbe(part);
        });
    const QString dll = FAp.MediaInfoDll;
    runOffGuiThread<TMediaInfoPart>(
        this,
        [fileName, dll, dark, hook]() {
            TMediaInfoPart part;
            const TMediaInfo mi(dll, fileName, false);
            part.Valid = mi.Valid();
            if (mi.Valid()) {
                part.Text = compactMediaInfoText(mi.FullTextReport());
                part.Json = mi.FullJsonReport();
                part.Html = mi.AsHtml(dark);
            }
            if (hook)
                hook(TDetailPart::MediaInfo, fileName);
            return part;
        },
        [this, generation](const TMediaInfoPart& part) {
            if (FDetailsGeneration == generation)
                applyMediaInfo(part);
        });
}

void TFormFileInfo::applyMediaInfo(const TMediaInfoPart& part) {
    // Cleared before the signals go out, since partDone() and any receiver calling isReading()
    // look at it.
    FMediaInfoPending = false;
    if (part.Valid) {
        // The library can be back before the record is probed; this keeps fill() from overwriting
        // the full report with the shorter text of the record.
        FMediaInfoShown = true;
        FMediaInfoText->setPlainText(part.Text);
        FMediaInfoJson->setPlainText(part.Json);
        FMediaInfoHtml->setHtml(part.Html);
    }
    emit mediaInfoReady();
    partDone();
}

void TFormFileInfo::applyProbe(const TProbePart& part) {
    FProbePending = false;
    if (part.Probe) {
        FProbeText->setPlainText(part.Text);
        if (part.Dark == FDark && part.Items) {
            // The rows pass to the tree here. The shared holder is left empty, so its destruction
            // does not touch them.
            setProbeTree(part.Items->take()); // rows made on the reading thread
        } else {
            FillDetailList(*part.Probe); // the scheme changed while ffprobe ran
        }
    }
    emit probeReady();
    partDone();
}

void TFormFileInfo::partDone() {
    // Both parts end here, in either order; the one that comes second finds both flags down and
    // emits the signal, once for each reading.
    if (!FMediaInfoPending && !FProbePending)
        emit detailsReady();
}

void TFormFileInfo::onChecksums(const QString& fileName, const TFileChecksums& result) {
    // A result that was already on its way for an earlier file is recognised by its path and
    // dropped, without hiding the progress bar of the current job.
    if (fileName != FDetailsStamp.Path)
        return;
    FChecksumProgress->hide();
    if (result.Valid) {
        FCrc->setText(GroupedCrc32(result.Crc32));
        FMd5->setText(GroupedHex(result.Md5, 4));
        FSha256->setText(GroupedHex(result.Sha256, 4));
    }
    // Sent for a failed job too, with the digests left empty, so that a receiver waiting for the
    // end is not left waiting.
    emit checksumsReady();
}

bool TFormFileInfo::isReading() const {
    // Covers the two detail parts and the checksums; a record still being probed does not count.
    return FMediaInfoPending || FProbePending || FChecksumJob.isRunning();
}

void TFormFileInfo::FillDetailList(const TFFProbe& probe) {
    setProbeTree(probeTreeItems(probe, FDark));
}

// The tree takes its rows in one step.
void TFormFileInfo::setProbeTree(const QList<QTreeWidgetItem*>& roots) {
    FProbeTree->setUpdatesEnabled(false);
    FProbeTree->clear();
    // The tree becomes the owner of the rows. Expanding has to follow, as it works on rows already
    // in the tree, and depth 0 opens only the top ones.
    FProbeTree->addTopLevelItems(roots);
    FProbeTree->expandToDepth(0);
    FProbeTree->setUpdatesEnabled(true);
}

void TFormFileInfo::onStreamChosen() {
    // Index changes made by the code itself, or before any file is shown, are not choices of the
    // user.
    if (FFilling || FFileName.isEmpty())
        return;
    // An empty box has index -1 and gives 0, which fill() treats as the first stream.
    const int audio = FAudioNo->currentIndex() + 1;
    const int video = FVideoNo->currentIndex() + 1;
    // The file as shown while it is unchanged; probed again (off this thread) when it changed.
    if (const auto record = currentRecord())
        UpdateList(*record, audio, video);
    else
        probeRecord(shownFile(), audio, video);
}

QString TFormFileInfo::shownFile() const {
    return FFileLink->property("path").toString();
}

QString TFormFileInfo::proposedReportName() const {
    // The full file name is kept, extension included: "clip.mp4" gives "clip.mp4_info.txt" in the
    // same folder.
    return shownFile() + QStringLiteral("_info.txt");
}

QString TFormFileInfo::GetInfoAsText() {
    const QString path = shownFile();
    const auto record = currentRecord();
    // Without a current record the file is probed right here, and the caller waits for it. The
    // detail texts and the table are still taken from the window, so the report holds what has
    // arrived by now.
    const TVideoFileInfo info = record ? *record : GetVideoFileInfo(path, FAp.ffmpeg, FAp.MediaInfoDll);
    const QString S(71, u'-');
    // Captions are read from the labels, so the report speaks the language of the window. The key
    // must have been registered by addRow(), since the label found is used directly.
    const auto cap = [this](const QString& k) { return FCaptions.value(k)->text(); };
    QStringList lines;
    lines << ExpandAppString(FStrings.text(key("Report_Info")), appName()) << AppLinks::homePage()
          << QString();
    lines << FStrings.text(key("Report_File")) + u' ' + path << QString();
    lines << S << FStrings.text(key("Report_GeneralInfo")) << QString();
    lines << FIV::CaptionValue(cap(key("lblFileSize")),
                               GroupThousands(info.FileSize) + QStringLiteral(" bytes (") +
                                   SizeToStr(info.FileSize, QStringLiteral(" bytes")) + u')');
    // A digest still being computed leaves no line behind, so a report made early is shorter, not
    // filled with empty entries.
    if (!FCrc->text().isEmpty())
        lines << QStringLiteral("CRC32: ") + FCrc->text();
    if (!FMd5->text().isEmpty())
        lines << QStringLiteral("MD5: ") + FMd5->text();
    if (!FSha256->text().isEmpty())
        lines << QStringLiteral("SHA-256: ") + FSha256->text();
    // Starts after the file size, which is written above with its exact byte count; the same index
    // serves the keys and the value labels.
    for (int row = FIV::grDuration; row < FIV::grCount; ++row)
        lines << FIV::CaptionValue(cap(key(generalKeys[row])), FGeneralValues.at(row)->text());

    // All streams are reported, not just the one chosen in the box, up to MaxVideoStreams.
    const int videoCount = std::min<int>(info.NumberOfVideoStreams, MaxVideoStreams);
    for (int i = 0; i < videoCount; ++i) {
        QStringList v = FIV::Video(info, i, FStrings);
        // The report takes the plain codec field in place of the text FIV::Video() made for the
        // window.
        v[FIV::vrCodec] = info.VideoStreams[size_t(i)].Codec;
        lines << QString() << S
              << FStrings.text(key("Report_VideoStream")) +
                     (videoCount >= 2 ? u' ' + QString::number(i + 1) : QString())
              << QString();
        for (int row = 0; row < FIV::vrCount; ++row) {
            const QString c = cap(key(videoKeys[row]));
            // The row for frames joins its caption and value directly, while the others go through
            // FIV::CaptionValue(). The samples row of the audio streams is treated in the same
            // way.
            lines << (row == FIV::vrFrames ? c + v.at(row) : FIV::CaptionValue(c, v.at(row)));
        }
    }
    const int audioCount = std::min<int>(info.NumberOfAudioStreams, MaxAudioStreams);
    for (int i = 0; i < audioCount; ++i) {
        const QStringList a = FIV::Audio(info, i);
        // Audio streams are numbered even when there is a single one, whereas a lone video stream
        // gets no number above.
        lines << QString() << S << FStrings.text(key("Report_AudioStream")) + u' ' + QString::number(i + 1);
        for (int row = 0; row < FIV::arCount; ++row) {
            const QString c = cap(key(audioKeys[row]));
            lines << (row == FIV::arSamples ? c + a.at(row) : FIV::CaptionValue(c, a.at(row)));
        }
    }
    if (FDataStreams->rowCount() > 0) {
        lines << QString() << S << FStrings.text(key("Report_DataStreams")) + QStringLiteral("   (FFmpeg)");
        // The number is padded to two places, giving " 1: " and "10: ", so the lines stay aligned
        // up to 99 streams.
        for (int r = 0; r < FDataStreams->rowCount(); ++r)
            lines << QStringLiteral("  ") + QStringLiteral("%1").arg(r + 1, 2) + QStringLiteral(": ") +
                         FDataStreams->item(r, 0)->text() + QStringLiteral(" - ") +
                         FDataStreams->item(r, 1)->text();
    }
    if (!FMediaInfoText->toPlainText().isEmpty())
        lines << QString() << S << QStringLiteral("MediaInfo") << QString() << FMediaInfoText->toPlainText();
    if (!FProbeText->toPlainText().isEmpty())
        lines << QString() << S << QStringLiteral("FFprobe") << QString() << FProbeText->toPlainText();
    // An empty FToolsInfo leaves the heading with a blank line below it; calling an empty
    // std::function would throw.
    lines << QString() << S << QStringLiteral("TOOLS INFO") << QString()
          << (FToolsInfo ? FToolsInfo() : QString());
    return lines.join(crlf);
}

TWriteResult TFormFileInfo::saveReport(const QString& fileName) {
    // The UTF-8 byte order mark lets editors recognise the encoding. It belongs to the file alone;
    // the clipboard gets the text without it.
    const QByteArray bom("\xEF\xBB\xBF");
    return WriteFileAtomically(fileName, bom + GetInfoAsText().toUtf8());
}

void TFormFileInfo::copyReport() {
    QApplication::clipboard()->setText(GetInfoAsText());
}

void TFormFileInfo::saveReportAs() {
    const QString filter =
        FStrings.text(key("dlgSaveFilter")).replace(QStringLiteral("*.TXT"), QStringLiteral("*.txt"));
    const QString name = QFileDialog::getSaveFileName(this, QString(), proposedReportName(), filter);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    if (const TWriteResult saved = saveReport(name); !saved)
        QMessageBox::warning(this, QStringLiteral("Vidarro"), saved.message());
}

bool TFormFileInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && (label == FCrc || label == FMd5 || label == FSha256)) {
            // text() returns a copy, so the label keeps its groups while the clipboard gets
            // "d41d8cd9" for "d41d 8cd9". Returning true ends the event here, so the label does
            // not also select a word.
            QApplication::clipboard()->setText(label->text().remove(u' '));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormFileInfo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormFileInfo::closeEvent(QCloseEvent* event) {
    FChecksumJob.cancel();
    // Taken while the window still has its size and tab, so FSettings holds them after it is
    // closed.
    FSettings = settings();
    QWidget::closeEvent(event);
}

namespace {
// Same order as the tabs added in buildUi(). These names are what the settings store, so they must
// not follow the translated titles.
const char* const kTabNames[] = {"Basic", "MediaInfo", "FFprobe", "HEX"};
}

TFileInfoSettings TFormFileInfo::settings() const {
    // Starts from the stored settings because the MediaInfo view is kept up to date there by
    // setMediaInfoView(); size and tab are read from the widgets.
    TFileInfoSettings s = FSettings;
    s.Width = width();
    s.Height = height();
    // QTabWidget reports -1 when no tab is current; the clamp turns that into the first name and
    // keeps the index inside the array.
    s.ActiveTab = QString::fromLatin1(kTabNames[std::clamp(FTabs->currentIndex(), 0, 3)]);
    return s;
}

void TFormFileInfo::applySettings(const TFileInfoSettings& settings) {
    FSettings = settings;
    resize(FSettings.Width, FSettings.Height);
    // A name that matches none of the four leaves the current tab as it is.
    for (int i = 0; i < 4; ++i)
        if (FSettings.ActiveTab == QLatin1StringView(kTabNames[i]))
            FTabs->setCurrentIndex(i);
    setMediaInfoView(FSettings.MediaInfoTab);
}

void TFormFileInfo::SaveSettingsToIni(TQepMemIniFile& ini) {
    FSettings = settings();
    FSettings.save(ini);
}

void TFormFileInfo::LoadSettingsFromIni(const TQepMemIniFile& ini) {
    // Loading into a copy of the present settings means that whatever load() does not set keeps
    // its value, and the window changes in one go through applySettings().
    TFileInfoSettings s = FSettings;
    s.load(ini);
    applySettings(s);
}
