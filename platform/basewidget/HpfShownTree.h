#pragma once
// Inside the high-performance table model (not for hosts): the counted
// B-tree of shown rows that the model works on and the lists it hands out
// share (HpfShownRows.h).
//
// Nodes count their references; a node referenced once belongs to the tree
// being worked on and changes in place, a shared one is copied on the way
// down. Entries order by a comparison the model gives: cmp(a, b) negative,
// 0 or positive. Entries hold a raw row: the model keeps the rows alive.

#include "basewidget/HpfTableTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace QY {

class IBaseHpfTableData;

namespace hpf_detail {

// A shown row: the row, its sort key as the model laid it out (a number,
// or the place of a longer key in the model's key store) and the row's
// place in the model's own order.
struct STShownEntry {
    IBaseHpfTableData* pRow = nullptr;
    std::uint64_t key = 0;
    int seq = 0;
};

constexpr int kShownLeafSize = 64;
constexpr int kShownInnerSize = 64;

class CShownNode
{
public:
    std::atomic<int> m_iRefs{1};
    const bool m_bLeaf;
    int m_iCount = 0; // entries of a leaf, children of an inner node
    int m_iTotal = 0; // rows below

protected:
    explicit CShownNode(bool bLeaf)
        : m_bLeaf(bLeaf)
    {
    }
};

class CShownLeaf : public CShownNode
{
public:
    CShownLeaf()
        : CShownNode(true)
    {
    }
    STShownEntry entry(int i) const { return {m_arrRow[i], m_arrKey[i], m_arrSeq[i]}; }
    void set(int i, const STShownEntry& e)
    {
        m_arrRow[i] = e.pRow;
        m_arrKey[i] = e.key;
        m_arrSeq[i] = e.seq;
    }

    IBaseHpfTableData* m_arrRow[kShownLeafSize];
    std::uint64_t m_arrKey[kShownLeafSize];
    int m_arrSeq[kShownLeafSize];
};

class CShownInner : public CShownNode
{
public:
    CShownInner()
        : CShownNode(false)
    {
    }
    CShownNode* m_arrChild[kShownInnerSize];
    int m_arrTotal[kShownInnerSize];
    // The first entry below each child, for the way down.
    STShownEntry m_arrFirst[kShownInnerSize];
};

// The first two cache lines of a row: its table of virtuals and its first
// members.
inline void prefetchRow(const IBaseHpfTableData* pRow)
{
    __builtin_prefetch(pRow);
    __builtin_prefetch(reinterpret_cast<const char*>(pRow) + 64);
}

void retainNode(CShownNode* pNode);
void releaseNode(CShownNode* pNode);

// Rows a model dropped while a list it handed out may still show them.
struct STGrave {
    STGrave() = default;
    STGrave(const STGrave&) = delete;
    STGrave& operator=(const STGrave&) = delete;
    // Lets go of the graves after it one by one, not by recursion.
    ~STGrave();
    std::vector<HpfRowPtr> m_vecRows;
    boost::shared_ptr<STGrave> m_pNext;
};

class CShownTree
{
public:
    CShownTree() = default;
    ~CShownTree();
    CShownTree(const CShownTree&) = delete;
    CShownTree& operator=(const CShownTree&) = delete;

    // The tree's root, shared (the caller takes its own reference).
    CShownNode* root() const { return m_pRoot; }
    int size() const { return m_pRoot ? m_pRoot->m_iTotal : 0; }
    void clear();
    // Builds the tree from entries already in order.
    void build(const std::vector<STShownEntry>& sorted);

    STShownEntry entryAt(int rank) const;
    STShownEntry removeAt(int rank);
    // The place of a row found by walking every entry; -1 for none.
    int findRow(const IBaseHpfTableData* pRow) const;

    // Puts an entry after every entry that does not order after it.
    template <class Cmp>
    void insert(const STShownEntry& e, Cmp& cmp);
    // The number of entries that order before the probe.
    template <class Cmp>
    int lowerBound(const STShownEntry& probe, Cmp& cmp) const;

    template <class F>
    void forEachEntry(F&& f) const
    {
        if (m_pRoot)
            visit(m_pRoot, f);
    }

private:
    template <class Cmp>
    static CShownNode* insertInto(CShownNode* pNode, const STShownEntry& e, Cmp& cmp);
    template <class F>
    static void visit(const CShownNode* pNode, F& f);

    CShownNode* m_pRoot = nullptr;
};

// Makes the node in a slot this tree's own, copying a shared one.
CShownNode* ownNode(CShownNode*& slot);
STShownEntry firstOf(const CShownNode* pNode);
// Puts e at pos; a full leaf splits first. The new right half, if any.
CShownNode* insertIntoLeaf(CShownLeaf* pLeaf, int pos, const STShownEntry& e);
// After child i took an entry (and maybe split off sibling): the node's
// counts and first entries; the node's own new right half, if any.
CShownNode* afterChildInsert(CShownInner* pInner, int i, CShownNode* pSibling);
// A root that split: the new root over it and its sibling.
CShownNode* growRoot(CShownNode* pRoot, CShownNode* pSibling);

template <class Cmp>
CShownNode* CShownTree::insertInto(CShownNode* pNode, const STShownEntry& e, Cmp& cmp)
{
    if (pNode->m_bLeaf) {
        auto* leaf = static_cast<CShownLeaf*>(pNode);
        int low = 0;
        int high = leaf->m_iCount;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (cmp(e, leaf->entry(mid)) < 0)
                high = mid;
            else
                low = mid + 1;
        }
        return insertIntoLeaf(leaf, low, e);
    }
    auto* inner = static_cast<CShownInner*>(pNode);
    int low = 1;
    int high = inner->m_iCount;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (cmp(e, inner->m_arrFirst[mid]) < 0)
            high = mid;
        else
            low = mid + 1;
    }
    const int i = low - 1;
    CShownNode* child = ownNode(inner->m_arrChild[i]);
    CShownNode* sibling = insertInto(child, e, cmp);
    return afterChildInsert(inner, i, sibling);
}

template <class Cmp>
void CShownTree::insert(const STShownEntry& e, Cmp& cmp)
{
    if (!m_pRoot) {
        auto* leaf = new CShownLeaf;
        leaf->set(0, e);
        leaf->m_iCount = 1;
        leaf->m_iTotal = 1;
        m_pRoot = leaf;
        return;
    }
    CShownNode* root = ownNode(m_pRoot);
    if (CShownNode* sibling = insertInto(root, e, cmp))
        m_pRoot = growRoot(root, sibling);
}

template <class Cmp>
int CShownTree::lowerBound(const STShownEntry& probe, Cmp& cmp) const
{
    int rank = 0;
    const CShownNode* node = m_pRoot;
    while (node) {
        if (node->m_bLeaf) {
            const auto* leaf = static_cast<const CShownLeaf*>(node);
            int low = 0;
            int high = leaf->m_iCount;
            while (low < high) {
                const int mid = (low + high) / 2;
                if (cmp(leaf->entry(mid), probe) < 0)
                    low = mid + 1;
                else
                    high = mid;
            }
            return rank + low;
        }
        const auto* inner = static_cast<const CShownInner*>(node);
        int low = 1;
        int high = inner->m_iCount;
        while (low < high) {
            const int mid = (low + high) / 2;
            if (cmp(inner->m_arrFirst[mid], probe) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        const int i = low - 1;
        for (int k = 0; k < i; ++k)
            rank += inner->m_arrTotal[k];
        node = inner->m_arrChild[i];
    }
    return rank;
}

template <class F>
void CShownTree::visit(const CShownNode* pNode, F& f)
{
    if (pNode->m_bLeaf) {
        const auto* leaf = static_cast<const CShownLeaf*>(pNode);
        // Rows lie apart on the heap, in no order of the tree's: ask for the
        // rows a few entries ahead, so that a pass over all of them does not
        // wait for each in turn.
        constexpr int kAhead = 8;
        for (int i = 0; i < leaf->m_iCount && i < kAhead; ++i)
            prefetchRow(leaf->m_arrRow[i]);
        for (int i = 0; i < leaf->m_iCount; ++i) {
            if (i + kAhead < leaf->m_iCount)
                prefetchRow(leaf->m_arrRow[i + kAhead]);
            f(leaf->entry(i));
        }
        return;
    }
    const auto* inner = static_cast<const CShownInner*>(pNode);
    for (int i = 0; i < inner->m_iCount; ++i)
        visit(inner->m_arrChild[i], f);
}

} // namespace hpf_detail
} // namespace QY
