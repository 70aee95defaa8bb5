// Building the code tree: each symbol, by increasing code length, goes into
// the leftmost free place at its depth (0 branch before 1 branch; a leaf
// blocks its subtree). That is the canonical JPEG code assignment. Subtrees
// that are completely taken are marked full, so each insertion walks one path
// instead of searching the whole tree again.
#include "fileformat/io/HuffmanTreeData.h"

namespace Zorpa::Document::FileFormat {

namespace {

struct BuildNode
{
    int child[2] = {-1, -1};
    uint16_t value = 0;
    bool leaf = false;
    bool full = false; // a leaf, or both children exist and are full
};

using Nodes = std::vector<BuildNode>;

bool IsFull(const Nodes& nodes, int at)
{
    const BuildNode& n = nodes[size_t(at)];
    return n.leaf ||
           (n.child[0] >= 0 && n.child[1] >= 0 && nodes[size_t(n.child[0])].full && nodes[size_t(n.child[1])].full);
}

// Puts `value` at the leftmost free node `below` levels under `at`.
bool Place(Nodes& nodes, int at, int below, uint16_t value)
{
    for (int bit = 0; bit < 2; ++bit) {
        int child = nodes[size_t(at)].child[bit];
        if (child < 0) {
            child = int(nodes.size());
            nodes.emplace_back();
            nodes[size_t(at)].child[bit] = child;
        }
        BuildNode& c = nodes[size_t(child)];
        bool placed = false;
        if (below == 1) {
            // Only a fresh node can take the code: a leaf is taken and a
            // node with children is the prefix of other codes.
            if (!c.leaf && c.child[0] < 0 && c.child[1] < 0) {
                c.leaf = true;
                c.full = true;
                c.value = value;
                placed = true;
            }
        } else if (!c.full && !c.leaf) {
            placed = Place(nodes, child, below - 1, value);
        }
        if (placed) {
            nodes[size_t(at)].full = IsFull(nodes, at);
            return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<HuffmanTreeData> HuffmanTreeData::Build(const uint8_t counts[16], const uint8_t* values,
                                                        size_t valueCount)
{
    std::shared_ptr<HuffmanTreeData> result(new HuffmanTreeData);
    size_t total = 0;
    for (int l = 0; l < 16; ++l)
        total += counts[l];
    if (total == 0 || total > valueCount || !values)
        return result;

    Nodes nodes(1);
    nodes.reserve(total * 16 + 1);
    size_t next = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int c = 0; c < counts[length - 1]; ++c) {
            if (nodes[0].full || !Place(nodes, 0, length, values[next]))
                return result; // the counts describe more codes than fit
            ++next;
        }
    }

    // Freeze the tree into pointer form.
    result->m_nodes.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        Node& out = result->m_nodes[i];
        out.value = nodes[i].leaf ? nodes[i].value : 0;
        for (int bit = 0; bit < 2; ++bit)
            out.child[bit] = nodes[i].child[bit] >= 0 ? &result->m_nodes[size_t(nodes[i].child[bit])] : nullptr;
    }
    result->m_root = &result->m_nodes[0];

    for (int j = 0; j < 256; ++j) {
        const Node* node = result->m_root;
        Entry entry;
        for (int k = 1; k <= 8 && node; ++k) {
            node = node->child[(j >> (8 - k)) & 1];
            if (!node)
                break;
            if (k == 8) {
                entry.node = node;
                break;
            }
            if (node->IsLeaf()) {
                entry.node = node;
                entry.length = uint8_t(k);
                entry.value = uint8_t(node->value);
                break;
            }
        }
        result->m_table[size_t(j)] = entry;
    }
    return result;
}

int HuffmanTreeData::Decode(uint32_t bits, int& length) const
{
    length = 0;
    const Entry& entry = m_table[bits >> 24];
    if (!entry.node)
        return -1;
    if (entry.length) {
        length = entry.length;
        return entry.value;
    }
    // Past the first 8 bits: follow the tree bit by bit (codes end by 16).
    const Node* node = entry.node;
    int used = 8;
    while (!node->IsLeaf()) {
        if (used >= 16)
            return -1;
        node = node->child[(bits >> (31 - used)) & 1];
        ++used;
        if (!node)
            return -1;
    }
    length = used;
    return node->value;
}

} // namespace Zorpa::Document::FileFormat
