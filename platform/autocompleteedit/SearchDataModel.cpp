/*
 * Supplies a search model's defaults: look-up and limit go through the virtual list getters, so
 * they follow a subclass's lists, while the filter tests only the text passed in.
 */
#include "autocompleteedit/SearchDataModel.h"

namespace QY {

ISearchDataModel::~ISearchDataModel() = default;

QStringList ISearchDataModel::getRealStringList() const
{
    return getStringList();
}

int ISearchDataModel::testData(const QString& text) const
{
    return getRealStringList().indexOf(text);
}

int ISearchDataModel::getTestDataSize() const
{
    return getStringList().size();
}

bool ISearchDataModel::passFilter(int, const QString& shownText, const QString& typed) const
{
    return typed.isEmpty() || shownText.contains(typed, Qt::CaseInsensitive);
}

} // namespace QY
