#pragma once
// What an auto-complete edit (autocompleteedit/AutoKeyboardLineEdit.h) lists
// and picks from: a list of entries, each with the text the pop-up shows and
// the text it puts into the edit. An entry is known by its index in the two
// lists, which have the same order and length.
//
// The edit reads the model on every use and keeps no copy, so a model may
// change its entries at any time (on the GUI thread).

#include "utils/WnPlatformExport.h"

#include <QString>
#include <QStringList>

namespace QY {

class WNPLATFORM_EXPORT ISearchDataModel
{
public:
    ISearchDataModel() = default;
    ISearchDataModel(const ISearchDataModel&) = default;
    ISearchDataModel& operator=(const ISearchDataModel&) = default;
    virtual ~ISearchDataModel();

    // The texts the pop-up shows, one per entry.
    virtual QStringList getStringList() const = 0;
    // The text each entry puts into the edit when it is picked; by default
    // the shown text.
    virtual QStringList getRealStringList() const;
    // The entry whose edit text is text (exact match), or -1. Enter on a
    // typed text picks this entry.
    virtual int testData(const QString& text) const;
    // The most entries the pop-up lists for one text, the first that pass
    // the filter; by default all of them.
    virtual int getTestDataSize() const;
    // Whether entry index, showing shownText, is listed for what the user
    // typed. By default: every entry for an empty text, else those whose
    // shown text contains the typed text, ignoring case.
    virtual bool passFilter(int index, const QString& shownText, const QString& typed) const;
};

} // namespace QY
