#pragma once

#include <QAbstractScrollArea>
#include <QFile>
#include <QString>

// A read-only hexadecimal view of a whole file of any size. Only the rows on screen are read
// from the file, at each paint; nothing of the file is kept in memory.
class THexView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int BytesPerRow = 16;

    explicit THexView(QWidget* parent = nullptr);

    // Shows `fileName` from its start; an empty name or an unreadable file shows nothing.
    void setFileName(const QString& fileName);
    void clear() { setFileName(QString()); }
    qint64 fileSize() const { return FSize; }
    // The selected byte, -1 when none.
    qint64 currentOffset() const { return FCurrent; }
    void setCurrentOffset(qint64 offset);
    // How many bytes the last paint read from the file (for tests: only the shown part).
    qint64 lastReadBytes() const { return FLastRead; }

signals:
    void currentOffsetChanged(qint64 offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollBar();
    int rowHeight() const;
    int visibleRows() const;
    int hexColumnX(int column) const;

    QFile FFile;
    qint64 FSize = 0;
    qint64 FCurrent = -1;
    qint64 FLastRead = 0;
};

// "$" + the offset in hexadecimal (at least 4 digits) + "  /  " + the offset grouped in decimal.
QString HexOffsetText(qint64 offset);
