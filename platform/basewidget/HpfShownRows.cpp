/*
 * Keeps the shown rows in counted B-trees whose nodes are shared by reference count, so a list
 * handed out stays unchanged while the tree goes on changing. A removal goes down from the root
 * through ownNode(), which copies a node that someone else still holds, and corrects the parents'
 * totals and first entries on the way back. Positions are found by subtracting child totals, not
 * by comparing entries. CHpfShownRows holds a reference to one root.
 */
#include "basewidget/HpfShownRows.h"

#include "basewidget/HpfShownTree.h"
#include "basewidget/HpfTableData.h"
#include "utils/Crc64.h"

#include <algorithm>
#include <cstring>

namespace QY {
namespace hpf_detail {

namespace {

// Lists are built with room in every node, so that the first changes do
// not split them all.
constexpr int kBuildLeafFill = kShownLeafSize * 7 / 8;
constexpr int kBuildInnerFill = kShownInnerSize * 7 / 8;

template <class T>
void moveWithin(T* array, int from, int to, int count)
{
    std::memmove(array + to, array + from, sizeof(T) * static_cast<std::size_t>(count));
}

CShownNode* cloneNode(const CShownNode* pNode)
{
    if (pNode->m_bLeaf) {
        const auto* from = static_cast<const CShownLeaf*>(pNode);
        auto* copy = new CShownLeaf;
        const int count = from->m_iCount;
        std::copy(from->m_arrRow, from->m_arrRow + count, copy->m_arrRow);
        std::copy(from->m_arrKey, from->m_arrKey + count, copy->m_arrKey);
        std::copy(from->m_arrSeq, from->m_arrSeq + count, copy->m_arrSeq);
        copy->m_iCount = count;
        copy->m_iTotal = from->m_iTotal;
        return copy;
    }
    const auto* from = static_cast<const CShownInner*>(pNode);
    auto* copy = new CShownInner;
    const int count = from->m_iCount;
    std::copy(from->m_arrChild, from->m_arrChild + count, copy->m_arrChild);
    std::copy(from->m_arrTotal, from->m_arrTotal + count, copy->m_arrTotal);
    std::copy(from->m_arrFirst, from->m_arrFirst + count, copy->m_arrFirst);
    // Both nodes now point to the same children. The raised count also makes ownNode() copy such a
    // child before it is altered.
    for (int i = 0; i < count; ++i)
        retainNode(copy->m_arrChild[i]);
    copy->m_iCount = count;
    copy->m_iTotal = from->m_iTotal;
    return copy;
}

int sumTotals(const CShownInner* pInner)
{
    int total = 0;
    for (int i = 0; i < pInner->m_iCount; ++i)
        total += pInner->m_arrTotal[i];
    return total;
}

// Room assumed.
void putChild(CShownInner* pInner, int pos, CShownNode* pChild)
{
    const int after = pInner->m_iCount - pos;
    moveWithin(pInner->m_arrChild, pos, pos + 1, after);
    moveWithin(pInner->m_arrTotal, pos, pos + 1, after);
    moveWithin(pInner->m_arrFirst, pos, pos + 1, after);
    // Takes over the caller's reference to pChild without retaining it, and leaves m_iTotal alone:
    // callers set or sum it themselves.
    pInner->m_arrChild[pos] = pChild;
    pInner->m_arrTotal[pos] = pChild->m_iTotal;
    pInner->m_arrFirst[pos] = firstOf(pChild);
    ++pInner->m_iCount;
}

void dropChild(CShownInner* pInner, int pos)
{
    const int after = pInner->m_iCount - pos - 1;
    moveWithin(pInner->m_arrChild, pos + 1, pos, after);
    moveWithin(pInner->m_arrTotal, pos + 1, pos, after);
    moveWithin(pInner->m_arrFirst, pos + 1, pos, after);
    --pInner->m_iCount;
}

// Child i lost an entry: a small child joins a neighbour when both fit in
// one node with room to spare, so that removals do not leave a tree of
// nearly empty nodes.
void joinSmallChild(CShownInner* pInner, int i)
{
    CShownNode* child = pInner->m_arrChild[i];
    const int capacity = child->m_bLeaf ? kShownLeafSize : kShownInnerSize;
    // With a capacity of 64, say, a child of 15 is small (under 16) and joins a neighbour of up to
    // 33, as the two may fill 48 places together.
    if (child->m_iCount >= capacity / 4 || pInner->m_iCount < 2)
        return;
    // The last child has no right neighbour and goes into its left one. The left node survives, so
    // its first entry stays valid.
    const int left = i + 1 < pInner->m_iCount ? i : i - 1;
    const int right = left + 1;
    if (pInner->m_arrChild[left]->m_iCount + pInner->m_arrChild[right]->m_iCount > capacity * 3 / 4)
        return;
    CShownNode* into = ownNode(pInner->m_arrChild[left]);
    // The right node must be unshared too, though it is about to go: its children move without new
    // references, and another list may still need them there.
    CShownNode* from = ownNode(pInner->m_arrChild[right]);
    const int base = into->m_iCount;
    const int count = from->m_iCount;
    if (into->m_bLeaf) {
        auto* a = static_cast<CShownLeaf*>(into);
        auto* b = static_cast<CShownLeaf*>(from);
        std::copy(b->m_arrRow, b->m_arrRow + count, a->m_arrRow + base);
        std::copy(b->m_arrKey, b->m_arrKey + count, a->m_arrKey + base);
        std::copy(b->m_arrSeq, b->m_arrSeq + count, a->m_arrSeq + base);
    } else {
        auto* a = static_cast<CShownInner*>(into);
        auto* b = static_cast<CShownInner*>(from);
        // The children change hands: from gives up its references.
        std::copy(b->m_arrChild, b->m_arrChild + count, a->m_arrChild + base);
        std::copy(b->m_arrTotal, b->m_arrTotal + count, a->m_arrTotal + base);
        std::copy(b->m_arrFirst, b->m_arrFirst + count, a->m_arrFirst + base);
    }
    into->m_iCount = base + count;
    into->m_iTotal += from->m_iTotal;
    // With a count of 0, releaseNode() frees the node but not the children, which now belong to
    // into.
    from->m_iCount = 0;
    releaseNode(from);
    pInner->m_arrTotal[left] = into->m_iTotal;
    dropChild(pInner, right);
}

// Takes out the entry at rank and returns it. pNode must already be unshared and rank must be
// below its total.
STShownEntry removeFrom(CShownNode* pNode, int rank)
{
    if (pNode->m_bLeaf) {
        auto* leaf = static_cast<CShownLeaf*>(pNode);
        const STShownEntry e = leaf->entry(rank);
        const int after = leaf->m_iCount - rank - 1;
        moveWithin(leaf->m_arrRow, rank + 1, rank, after);
        moveWithin(leaf->m_arrKey, rank + 1, rank, after);
        moveWithin(leaf->m_arrSeq, rank + 1, rank, after);
        --leaf->m_iCount;
        --leaf->m_iTotal;
        return e;
    }
    auto* inner = static_cast<CShownInner*>(pNode);
    int i = 0;
    // Child totals of 3, 5 and 4 with rank 6: 6 - 3 leaves 3, which is below 5, so the entry is at
    // place 3 of child 1.
    while (rank >= inner->m_arrTotal[i]) {
        rank -= inner->m_arrTotal[i];
        ++i;
    }
    CShownNode* child = ownNode(inner->m_arrChild[i]);
    const STShownEntry e = removeFrom(child, rank);
    --inner->m_arrTotal[i];
    --inner->m_iTotal;
    // An emptied child has no first entry to record. If it was the last one, this node ends up
    // empty and its own parent drops it likewise.
    if (child->m_iCount == 0) {
        releaseNode(child);
        dropChild(inner, i);
    } else {
        inner->m_arrFirst[i] = firstOf(child);
        joinSmallChild(inner, i);
    }
    return e;
}

} // namespace

void retainNode(CShownNode* pNode)
{
    pNode->m_iRefs.fetch_add(1, std::memory_order_relaxed);
}

// Accepts null. fetch_sub returns the count before the decrement, so 1 means the last holder has
// let go; an inner node then gives up its children too.
void releaseNode(CShownNode* pNode)
{
    if (!pNode || pNode->m_iRefs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (pNode->m_bLeaf) {
        delete static_cast<CShownLeaf*>(pNode);
        return;
    }
    auto* inner = static_cast<CShownInner*>(pNode);
    for (int i = 0; i < inner->m_iCount; ++i)
        releaseNode(inner->m_arrChild[i]);
    delete inner;
}

STGrave::~STGrave()
{
    // Walks the chain in a loop, since letting each grave destroy the next would nest one
    // destructor call per grave. The walk ends at a grave somebody else still holds, which keeps
    // the rest of the chain.
    boost::shared_ptr<STGrave> next = std::move(m_pNext);
    while (next && next.use_count() == 1) {
        boost::shared_ptr<STGrave> after = std::move(next->m_pNext);
        next = std::move(after);
    }
}

// Makes the node in slot fit to be altered. The slot may be rewritten, so the node that contains
// it must be unshared already: callers work from the root downwards.
CShownNode* ownNode(CShownNode*& slot)
{
    if (slot->m_iRefs.load(std::memory_order_acquire) == 1)
        return slot;
    // Copied before the release, because other holders may let go meanwhile and the release would
    // then free the node.
    CShownNode* copy = cloneNode(slot);
    releaseNode(slot);
    slot = copy;
    return copy;
}

STShownEntry firstOf(const CShownNode* pNode)
{
    if (pNode->m_bLeaf)
        return static_cast<const CShownLeaf*>(pNode)->entry(0);
    return static_cast<const CShownInner*>(pNode)->m_arrFirst[0];
}

// Inserts at pos and returns null, or the new right half if the full leaf had to split; the caller
// must then link that half right after the leaf.
CShownNode* insertIntoLeaf(CShownLeaf* pLeaf, int pos, const STShownEntry& e)
{
    if (pLeaf->m_iCount < kShownLeafSize) {
        const int after = pLeaf->m_iCount - pos;
        moveWithin(pLeaf->m_arrRow, pos, pos + 1, after);
        moveWithin(pLeaf->m_arrKey, pos, pos + 1, after);
        moveWithin(pLeaf->m_arrSeq, pos, pos + 1, after);
        pLeaf->set(pos, e);
        ++pLeaf->m_iCount;
        ++pLeaf->m_iTotal;
        return nullptr;
    }
    auto* right = new CShownLeaf;
    const int half = kShownLeafSize / 2;
    const int moved = kShownLeafSize - half;
    std::copy(pLeaf->m_arrRow + half, pLeaf->m_arrRow + kShownLeafSize, right->m_arrRow);
    std::copy(pLeaf->m_arrKey + half, pLeaf->m_arrKey + kShownLeafSize, right->m_arrKey);
    std::copy(pLeaf->m_arrSeq + half, pLeaf->m_arrSeq + kShownLeafSize, right->m_arrSeq);
    right->m_iCount = right->m_iTotal = moved;
    pLeaf->m_iCount = pLeaf->m_iTotal = half;
    // With 64 places, each half gets 32: pos 32 is appended to the left one, pos 33 becomes place
    // 1 of the right one. Both have room, so the nested call does not split again.
    if (pos <= half)
        insertIntoLeaf(pLeaf, pos, e);
    else
        insertIntoLeaf(right, pos - half, e);
    return right;
}

// Called once child i has taken the entry: refreshes the record of that child and links the
// sibling from its split. A full node splits as well and returns its right half for the level
// above.
CShownNode* afterChildInsert(CShownInner* pInner, int i, CShownNode* pSibling)
{
    CShownNode* child = pInner->m_arrChild[i];
    pInner->m_arrTotal[i] = child->m_iTotal;
    pInner->m_arrFirst[i] = firstOf(child);
    ++pInner->m_iTotal;
    if (!pSibling)
        return nullptr;
    if (pInner->m_iCount < kShownInnerSize) {
        putChild(pInner, i + 1, pSibling);
        return nullptr;
    }
    auto* right = new CShownInner;
    const int half = kShownInnerSize / 2;
    const int moved = kShownInnerSize - half;
    std::copy(pInner->m_arrChild + half, pInner->m_arrChild + kShownInnerSize, right->m_arrChild);
    std::copy(pInner->m_arrTotal + half, pInner->m_arrTotal + kShownInnerSize, right->m_arrTotal);
    std::copy(pInner->m_arrFirst + half, pInner->m_arrFirst + kShownInnerSize, right->m_arrFirst);
    right->m_iCount = moved;
    pInner->m_iCount = half;
    if (i + 1 <= half)
        putChild(pInner, i + 1, pSibling);
    else
        putChild(right, i + 1 - half, pSibling);
    pInner->m_iTotal = sumTotals(pInner);
    right->m_iTotal = sumTotals(right);
    return right;
}

// Both references pass to the new root, which the caller must store in place of pRoot.
CShownNode* growRoot(CShownNode* pRoot, CShownNode* pSibling)
{
    auto* top = new CShownInner;
    putChild(top, 0, pRoot);
    putChild(top, 1, pSibling);
    top->m_iTotal = pRoot->m_iTotal + pSibling->m_iTotal;
    return top;
}

CShownTree::~CShownTree()
{
    releaseNode(m_pRoot);
}

void CShownTree::clear()
{
    releaseNode(m_pRoot);
    m_pRoot = nullptr;
}

// Builds level by level from the leaves. The entries must already be in their final order; an
// empty list leaves a null root.
void CShownTree::build(const std::vector<STShownEntry>& sorted)
{
    clear();
    if (sorted.empty())
        return;
    // Nodes of a level share their entries evenly.
    auto spread = [](std::size_t count, int fill) {
        const std::size_t nodes = (count + static_cast<std::size_t>(fill) - 1) / static_cast<std::size_t>(fill);
        return std::make_pair(nodes, count);
    };
    std::vector<CShownNode*> level;
    {
        const auto [nodes, count] = spread(sorted.size(), kBuildLeafFill);
        level.reserve(nodes);
        std::size_t next = 0;
        for (std::size_t n = 0; n < nodes; ++n) {
            // Ten entries at a fill of 4 need 3 nodes; the ends come to 3, 6 and 10, so the nodes
            // get 3, 3 and 4 entries.
            const std::size_t end = count * (n + 1) / nodes;
            auto* leaf = new CShownLeaf;
            int i = 0;
            for (; next < end; ++next)
                leaf->set(i++, sorted[next]);
            leaf->m_iCount = leaf->m_iTotal = i;
            level.push_back(leaf);
        }
    }
    while (level.size() > 1) {
        const auto [nodes, count] = spread(level.size(), kBuildInnerFill);
        std::vector<CShownNode*> up;
        up.reserve(nodes);
        std::size_t next = 0;
        for (std::size_t n = 0; n < nodes; ++n) {
            const std::size_t end = count * (n + 1) / nodes;
            auto* inner = new CShownInner;
            for (; next < end; ++next)
                putChild(inner, inner->m_iCount, level[next]);
            inner->m_iTotal = sumTotals(inner);
            up.push_back(inner);
        }
        level.swap(up);
    }
    m_pRoot = level.front();
}

STShownEntry CShownTree::entryAt(int rank) const
{
    const CShownNode* node = m_pRoot;
    while (!node->m_bLeaf) {
        const auto* inner = static_cast<const CShownInner*>(node);
        int i = 0;
        while (rank >= inner->m_arrTotal[i]) {
            rank -= inner->m_arrTotal[i];
            ++i;
        }
        node = inner->m_arrChild[i];
    }
    return static_cast<const CShownLeaf*>(node)->entry(rank);
}

STShownEntry CShownTree::removeAt(int rank)
{
    CShownNode* root = ownNode(m_pRoot);
    const STShownEntry e = removeFrom(root, rank);
    // A root with one child is a needless level. The child is retained first, because releasing
    // the old root releases its children.
    while (!m_pRoot->m_bLeaf && m_pRoot->m_iCount == 1) {
        CShownNode* only = static_cast<CShownInner*>(m_pRoot)->m_arrChild[0];
        retainNode(only);
        releaseNode(m_pRoot);
        m_pRoot = only;
    }
    if (m_pRoot->m_iTotal == 0)
        clear();
    return e;
}

int CShownTree::findRow(const IBaseHpfTableData* pRow) const
{
    int rank = 0;
    int found = -1;
    forEachEntry([&](const STShownEntry& e) {
        if (found < 0 && e.pRow == pRow)
            found = rank;
        ++rank;
    });
    return found;
}

} // namespace hpf_detail

using namespace hpf_detail;

CHpfShownRows::CHpfShownRows(CShownNode* pRoot, boost::shared_ptr<STGrave> grave)
    : m_pRoot(pRoot)
    , m_iSize(pRoot ? static_cast<std::size_t>(pRoot->m_iTotal) : 0)
    , m_pGrave(std::move(grave))
{
    // With this reference the tree finds its root shared at the next change and copies its way
    // down, leaving this list as it was.
    if (m_pRoot)
        retainNode(m_pRoot);
}

CHpfShownRows::~CHpfShownRows()
{
    releaseNode(m_pRoot);
}

IBaseHpfTableData* CHpfShownRows::rowAt(std::size_t index) const
{
    CCursor cursor;
    return rowAt(index, cursor);
}

IBaseHpfTableData* CHpfShownRows::rowAt(std::size_t index, CCursor& cursor) const
{
    if (index >= m_iSize)
        return nullptr;
    // A cursor at first index 100 on a leaf of 50 rows answers 100 to 149 without a descent.
    if (cursor.m_pLeaf && index >= cursor.m_iFirst
        && index < cursor.m_iFirst + static_cast<std::size_t>(cursor.m_pLeaf->m_iCount))
        return cursor.m_pLeaf->m_arrRow[index - cursor.m_iFirst];
    const CShownNode* node = m_pRoot;
    std::size_t rank = index;
    while (!node->m_bLeaf) {
        const auto* inner = static_cast<const CShownInner*>(node);
        int i = 0;
        while (rank >= static_cast<std::size_t>(inner->m_arrTotal[i])) {
            rank -= static_cast<std::size_t>(inner->m_arrTotal[i]);
            ++i;
        }
        node = inner->m_arrChild[i];
    }
    cursor.m_pLeaf = static_cast<const CShownLeaf*>(node);
    cursor.m_iFirst = index - rank;
    return cursor.m_pLeaf->m_arrRow[rank];
}

HpfRowPtr CHpfShownRows::at(std::size_t index) const
{
    IBaseHpfTableData* row = rowAt(index);
    if (!row)
        return {};
    // Owns the list but points to the row, so the list must itself be held by a shared_ptr.
    return HpfRowPtr(shared_from_this(), row);
}

void CHpfShownRows::visitRows(FnVisit fn, void* context) const
{
    if (!m_pRoot)
        return;
    std::vector<const CShownNode*> stack{m_pRoot};
    while (!stack.empty()) {
        const CShownNode* node = stack.back();
        stack.pop_back();
        if (node->m_bLeaf) {
            const auto* leaf = static_cast<const CShownLeaf*>(node);
            fn(context, leaf->m_arrRow, leaf->m_iCount);
            continue;
        }
        const auto* inner = static_cast<const CShownInner*>(node);
        // Pushed last to first, so that the first child is popped next and rows come in order.
        for (int i = inner->m_iCount - 1; i >= 0; --i)
            stack.push_back(inner->m_arrChild[i]);
    }
}

int CHpfShownRows::indexOfKey(const std::string& key) const
{
    // Threads that ask together wait for one build; afterwards the index is only read.
    std::call_once(m_onceIndex, [this] {
        m_vecKeyIndex.reserve(m_iSize);
        int index = 0;
        forEach([&](IBaseHpfTableData* row) { m_vecKeyIndex.emplace_back(utils::hash(row->key()), index++); });
        std::sort(m_vecKeyIndex.begin(), m_vecKeyIndex.end());
    });
    const std::uint64_t hash = utils::hash(key);
    // Pairs sort by hash, then index, so (hash, 0) finds the first pair of that hash. Different
    // keys may share a hash, hence the comparison of real keys; among equal keys the lowest index
    // wins.
    auto it = std::lower_bound(m_vecKeyIndex.begin(), m_vecKeyIndex.end(), std::make_pair(hash, 0));
    for (; it != m_vecKeyIndex.end() && it->first == hash; ++it) {
        if (rowAt(static_cast<std::size_t>(it->second))->key() == key)
            return it->second;
    }
    return -1;
}

} // namespace QY
