#pragma once
// The products of the option underlying picker as its hidden product edit
// lists them: one entry per product, with its display text and its product
// id, in the order of the product combo.

#include "foundation/WnExport.h"

#include "autocompleteedit/SearchDataModel.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace WN {

class WNCONTROLS_AUTOTEST_EXPORT COptionUnCodeSearchModel : public QY::ISearchDataModel
{
public:
    QStringList getStringList() const override { return m_listText; }
    QStringList getRealStringList() const override { return m_listText; }
    // The entry of a display text, or -1.
    int testData(const QString& text) const override { return m_mapTextIndex.value(text, -1); }

    // The product id at i, or an empty text outside the entries.
    QString getData(int i) const { return m_listData.value(i); }
    // The display text at i, or an empty text outside the entries.
    QString getText(int i) const { return m_listText.value(i); }
    // The first entry of a product id, or -1.
    int getDataIndex(const QString& id) const { return m_listData.indexOf(id); }

    // Drops every entry, the text look-up included.
    void clear();
    // Adds an entry at the end; a text given twice answers testData with
    // its last entry.
    void append(const QString& text, const QString& id);

private:
    QStringList m_listText;
    QStringList m_listData;
    QMap<QString, int> m_mapTextIndex;
};

} // namespace WN
