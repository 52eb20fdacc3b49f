/*
 * Shows a list of directories in a three-column grid and lets the user change it; the grid's items
 * are the working copy, so nothing outside the window changes until the rows are read back or
 * exported. Rows come from a caller's list, a list file, the folder dialog, dropped folders or an
 * empty row, and all of these end in appendRow. appendRow and the removal command finish with
 * renumber, which rewrites the first column and then has updateActions enable the commands that
 * fit the rows and the selection.
 */
#include "gui/windows/FormListFileEdit.h"

#include "base/core/AppStrings.h"
#include "base/state/ListFiles.h"
#include "gui/widgets/WrapRowLayout.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Brings two spellings of a folder to one form for comparing: "/films" and "/films/" both give
// "/films/". An empty string gives "/", so callers test for empty before they use the result.
QString withSeparator(const QString& dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

} // namespace

QString TFormListFileEdit::text(const char* key) const {
    return FStrings.text(QString::fromLatin1(key));
}

// The commands must exist before updateActions runs, because it looks them up by name and uses the
// result without a null test. That is why the selection signal is connected and the first update
// made at the very end.
TFormListFileEdit::TFormListFileEdit(const TAppStrings& strings, const QString& dataDir, QWidget* parent)
    : QDialog(parent), FStrings(strings), FDataDir(dataDir), FGrid(new QTableWidget(0, 3, this)) {
    setObjectName(u"FormListFileEdit"_s);
    setWindowTitle(text("DirectoryList.Caption"));
    setAcceptDrops(true);
    resize(640, 420);

    FGrid->setHorizontalHeaderLabels(
        {text("DirectoryList.colNo"), text("DirectoryList.colActive"), text("DirectoryList.colDirectory")});
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnWidth(0, 40);
    FGrid->setColumnWidth(1, 60);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid builds its context menu from its own action list, which the lambda below fills, so
    // the menu offers the same commands as the buttons.
    FGrid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Every command in view: the buttons take a second row where one row is too narrow for
    // their captions (a tool bar would hide the rest behind its extension button).
    auto* toolbar = new QWidget(this);
    toolbar->setObjectName(u"tbDirectoryList"_s);
    auto* toolbarRows = new TWrapRowLayout(toolbar);
    toolbarRows->setContentsMargins(2, 2, 2, 2);
    toolbarRows->setSpacing(2);
    toolbarRows->setRowSpacing(2);
    // Makes one command and shows it twice, as a button and in the grid's context menu. Both
    // follow the one QAction, so enabling or disabling it changes both. The button is named after
    // the action: "actLoadList" gives "btnLoadList".
    auto add = [&](const char* name, const char* key, auto slot) {
        auto* action = new QAction(text(key), this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        auto* button = new QToolButton(toolbar);
        button->setObjectName(u"btn"_s + QString::fromLatin1(name).mid(3));
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        toolbarRows->addWidget(button);
        FGrid->addAction(action);
        FActions << action;
        return action;
    };
    // The new row opens in its editor at once. If the user leaves it empty it stays in the grid,
    // but saveGridData drops it.
    add("actAddNewRow", "DirectoryList.actAddNewRow", [this] {
        appendRow(true, {});
        FGrid->setCurrentCell(FGrid->rowCount() - 1, 2);
        FGrid->editItem(FGrid->item(FGrid->rowCount() - 1, 2));
    });
    add("actAddNewFolder", "DirectoryList.actAddNewFolder", [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, {}, FStartFolder);
        if (!dir.isEmpty())
            addFolder(dir);
    });
    add("actRemoveSelected", "DirectoryList.actRemoveSelected", [this] {
        QList<int> rows;
        for (const QModelIndex& index : FGrid->selectionModel()->selectedRows())
            rows << index.row();
        // Rows go from the bottom up, since removing a row moves those below it. With rows 1 and 4
        // selected, removing 1 first would turn 4 into 3 and the second removal would hit the
        // wrong row.
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            FGrid->removeRow(row);
        renumber();
    });
    add("actLoadList", "DirectoryList.actLoadList", [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, {}, FDataDir, text("DirectoryList.dlgDirListFilter") + u" (*.dirlist)"_s);
        if (!file.isEmpty())
            importList(file);
    });
    add("actSaveList", "DirectoryList.actSaveList", [this] {
        QString file = QFileDialog::getSaveFileName(
            this, {}, FDataDir, text("DirectoryList.dlgDirListFilter") + u" (*.dirlist)"_s);
        if (file.isEmpty())
            return;
        // Only a name without any suffix is completed: "films" becomes "films.dirlist", while
        // "films.txt" stays as typed.
        if (QFileInfo(file).suffix().isEmpty())
            file += u".dirlist"_s;
        exportList(file);
    });
    add("actSelectAll", "DirectoryList.actSelectAll", [this] { FGrid->selectAll(); });
    add("actUnselectAll", "DirectoryList.actUnselectAll", [this] { FGrid->clearSelection(); });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("DirectoryList.actOk"), QDialogButtonBox::AcceptRole);
    buttons->addButton(text("DirectoryList.actCancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(FGrid, 1);
    layout->addWidget(new QLabel(text("DirectoryList.lblDragInfo"), this));
    layout->addWidget(buttons);

    connect(FGrid, &QTableWidget::itemSelectionChanged, this, &TFormListFileEdit::updateActions);
    updateActions();
}

// Returns null for an unknown name. The names are the object names given in the constructor, so
// renaming a command there means changing the lookups in updateActions too.
QAction* TFormListFileEdit::action(const QString& name) const {
    for (QAction* a : FActions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TFormListFileEdit::appendRow(bool active, const QString& value) {
    const int row = FGrid->rowCount();
    FGrid->insertRow(row);
    auto* number = new QTableWidgetItem;
    // Without the editable flag the number can be selected but not typed over; renumber alone
    // writes its text. The check box item below is restricted in the same way, while the directory
    // item keeps the default flags and is editable.
    number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    FGrid->setItem(row, 0, number);
    auto* check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(active ? Qt::Checked : Qt::Unchecked);
    FGrid->setItem(row, 1, check);
    FGrid->setItem(row, 2, new QTableWidgetItem(value));
    renumber();
}

// Numbers are positions counted from 1, so they must be rewritten after rows come or go. The
// commands are refreshed here too, because a changed row count alone sends no selection signal.
void TFormListFileEdit::renumber() {
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (QTableWidgetItem* item = FGrid->item(row, 0))
            item->setText(QString::number(row + 1));
    updateActions();
}

// With 2 of 5 rows selected all three commands are on; with 5 of 5 "select all" goes off; in an
// empty grid all three are off, since 0 < 0 is false.
void TFormListFileEdit::updateActions() {
    const int rows = FGrid->rowCount();
    const int selected = int(FGrid->selectionModel()->selectedRows().size());
    action(u"actRemoveSelected"_s)->setEnabled(selected > 0);
    action(u"actSelectAll"_s)->setEnabled(selected < rows);
    action(u"actUnselectAll"_s)->setEnabled(rows > 0 && selected > 0);
}

void TFormListFileEdit::loadGridData(const TListFileRecArray& list, const QString& currentValue) {
    FGrid->setRowCount(0);
    bool found = false;
    const QString current = withSeparator(currentValue);
    for (const TListFileRec& rec : list) {
        appendRow(rec.Active, rec.ItemValue);
        found = found || withSeparator(rec.ItemValue) == current;
    }
    // The empty test comes first because an empty value has become "/" in current and would
    // otherwise be added as a row. The comparison above minds letter case, unlike the one in
    // addFolder.
    if (!currentValue.isEmpty() && !found)
        appendRow(true, current);
    FStartFolder = currentValue;
}

// Reads the rows as they stand, without normalizing or looking for duplicates. A missing value
// item counts as empty and drops the row; a missing check item counts as inactive.
TListFileRecArray TFormListFileEdit::saveGridData() const {
    TListFileRecArray list;
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        TListFileRec rec;
        rec.ItemValue = FGrid->item(row, 2) ? FGrid->item(row, 2)->text() : QString();
        rec.Active = FGrid->item(row, 1) && FGrid->item(row, 1)->checkState() == Qt::Checked;
        if (!rec.ItemValue.isEmpty())
            list << rec;
    }
    return list;
}

bool TFormListFileEdit::addFolder(const QString& dir) {
    const QString folder = NormalizeListDirectory(QDir::fromNativeSeparators(dir));
    if (folder.isEmpty())
        return false;
    // Each row's text is normalized for the comparison, so a folder typed by hand in another form
    // still counts as a duplicate; the row itself keeps its text.
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        const QString value = FGrid->item(row, 2) ? FGrid->item(row, 2)->text() : QString();
        if (NormalizeListDirectory(value).compare(folder, Qt::CaseInsensitive) == 0)
            return false;
    }
    appendRow(true, folder);
    return true;
}

// Entries replace the rows just as the file gives them: they pass neither the normalizing nor the
// duplicate test of addFolder.
void TFormListFileEdit::importList(const QString& fileName) {
    TListFileRecArray list;
    LoadListFile(fileName, list, true);
    FGrid->setRowCount(0);
    for (const TListFileRec& rec : list)
        appendRow(rec.Active, rec.ItemValue);
}

bool TFormListFileEdit::exportList(const QString& fileName) const {
    return SaveListFile(fileName, saveGridData(), true, {}, true).ok();
}

// Qt delivers a drop only if the drag was accepted on entry. Any URL is let in here; dropEvent
// sorts out which ones are folders.
void TFormListFileEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormListFileEdit::dropEvent(QDropEvent* event) {
    // A URL that is not a local file gives an empty path, which is no directory, so web links are
    // passed over just like plain files. Several folders can come in one drop, and addFolder skips
    // those already listed.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir())
            addFolder(path);
    }
    event->acceptProposedAction();
}
