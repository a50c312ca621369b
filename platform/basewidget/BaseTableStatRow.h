#pragma once
// The statistics row under a table's rows, shared by the tables of the base
// widget library: one cell per column of the table view's header, following
// its widths, order, hidden sections and horizontal scroll. The first shown
// cell shows the first text when one is set.
//
// Colours and fonts come from resource keys: the row's background and its
// default text colour (the table look), a cell's own colour key where one is
// set, and the first text's colour key. The font is the view's, or a cell's
// own font key, bold where a cell asks for it.

#include "utils/WnPlatformExport.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWidget>

class QTableView;

namespace QY {

class WNPLATFORM_EXPORT CBaseTableStatRow : public QWidget
{
    Q_OBJECT
public:
    // view: the table view whose columns the row follows (not owned).
    explicit CBaseTableStatRow(QTableView* view, QWidget* parent = nullptr);

    QString text(int column) const;
    // The texts of columns 0 to n-1; columns beyond them show nothing.
    void setTexts(const QVector<QString>& texts);
    void setText(int column, const QString& text);
    bool hasText() const;

    QString firstText() const { return m_strFirstText; }
    void setFirstText(const QString& text);
    QString firstColorKey() const { return m_strFirstColorKey; }
    // Empty: the row's own text colour.
    void setFirstColorKey(const QString& key);

    // Qt alignment bits of a cell (right and vertically centred unless set).
    int alignment(int column) const;
    void setAlignment(int column, int alignment);
    // A cell's colour key; empty for the row's own.
    QString colorKey(int column) const;
    void setColorKey(int column, const QString& key);
    bool bold(int column) const;
    void setBold(int column, bool bBold);
    // A cell's font key; empty for the view's font.
    QString fontKey(int column) const;
    void setFontKey(int column, const QString& key);

    // Drops every cell's text, alignment, colour, font and bold mark (the columns
    // were rebuilt); the first text and its colour stay.
    void resetColumns();
    // Fetches the height again (after a theme or scale switch).
    void applyLook();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QTableView> m_pView;
    QVector<QString> m_vecTexts;
    QString m_strFirstText;
    QString m_strFirstColorKey;
    QMap<int, int> m_mapAlignments;
    QMap<int, QString> m_mapColorKeys;
    QMap<int, QString> m_mapFontKeys;
    QSet<int> m_setBold;
};

} // namespace QY
