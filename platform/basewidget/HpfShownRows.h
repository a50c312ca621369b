#pragma once
// The shown rows of a high-performance table model as one list that stays
// as it is: what the model hands a table at a pull and what the table
// paints from until the next (IBaseHpfTableModel::shownRows).
//
// The rows of a list live as long as the list, even when the model drops
// them meanwhile (or is destroyed). A list is read from any thread.
//
// Inside, lists are B-trees counted per node that share their nodes with
// the lists before and after them: a change copies only the nodes on its
// way, so taking a list costs nothing and a change of k rows costs
// O(k log n) whatever the size.

#include "basewidget/HpfTableTypes.h"
#include "utils/WnPlatformExport.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace QY {

class IBaseHpfTableModel;

namespace hpf_detail {
class CShownNode;
class CShownLeaf;
struct STGrave;
} // namespace hpf_detail

class WNPLATFORM_EXPORT CHpfShownRows : public boost::enable_shared_from_this<CHpfShownRows>
{
public:
    ~CHpfShownRows();
    CHpfShownRows(const CHpfShownRows&) = delete;
    CHpfShownRows& operator=(const CHpfShownRows&) = delete;

    std::size_t size() const { return m_iSize; }
    bool empty() const { return m_iSize == 0; }
    // The row at an index below size().
    IBaseHpfTableData* rowAt(std::size_t index) const;
    // The same as a row pointer that keeps this list, and with it the row,
    // alive; null outside the list.
    HpfRowPtr at(std::size_t index) const;
    // The index of a key's row, -1 for none. The first question makes an
    // index of every key; the model finds a key in its newest list without
    // one (IBaseHpfTableModel::shownIndexOf).
    int indexOfKey(const std::string& key) const;

    // Remembers where the last row read was, so that reading rows near each
    // other (a view's paint) does not start from the top each time. Valid
    // with the list it was used with.
    class CCursor
    {
    public:
        void reset() { m_pLeaf = nullptr; }

    private:
        friend class CHpfShownRows;
        const hpf_detail::CShownLeaf* m_pLeaf = nullptr;
        std::size_t m_iFirst = 0;
    };
    IBaseHpfTableData* rowAt(std::size_t index, CCursor& cursor) const;

    // f(row) for every row, in order.
    template <class F>
    void forEach(F&& f) const
    {
        visitRows(
            [](void* context, IBaseHpfTableData* const* rows, int count) {
                auto& fn = *static_cast<std::remove_reference_t<F>*>(context);
                for (int i = 0; i < count; ++i)
                    fn(rows[i]);
            },
            &f);
    }

private:
    friend class IBaseHpfTableModel;
    CHpfShownRows(hpf_detail::CShownNode* pRoot, boost::shared_ptr<hpf_detail::STGrave> grave);
    using FnVisit = void (*)(void* context, IBaseHpfTableData* const* rows, int count);
    void visitRows(FnVisit fn, void* context) const;
    const boost::shared_ptr<hpf_detail::STGrave>& grave() const { return m_pGrave; }
    hpf_detail::CShownNode* root() const { return m_pRoot; }

    hpf_detail::CShownNode* m_pRoot;
    std::size_t m_iSize;
    // Rows the model dropped after this list was made: they stay while it
    // lives (each grave holds the one of the next list).
    boost::shared_ptr<hpf_detail::STGrave> m_pGrave;

    mutable std::once_flag m_onceIndex;
    // (hash of the key, index), by hash.
    mutable std::vector<std::pair<std::uint64_t, int>> m_vecKeyIndex;
};

} // namespace QY
