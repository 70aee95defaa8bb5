// The decoding structure of one JPEG Huffman table, built from the two arrays
// of a DHT segment (ITU-T T.81): the 16 counts of codes of length 1 to 16 and
// the symbol values in code order. It holds a binary code tree and a 256-entry
// lookup table that resolves the first 8 bits of a code in one step; codes of
// more than 8 bits continue from the table entry's node one bit at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat {

class HuffmanTreeData
{
public:
    struct Node
    {
        const Node* child[2] = {nullptr, nullptr}; // bit 0, bit 1
        uint16_t value = 0;                        // 0 for inner nodes
        bool IsLeaf() const { return !child[0] && !child[1]; }
    };

    // Indexed by the next 8 bits of the input, most significant bit first.
    // length 1..7: `node` is the leaf of a code of that length and `value`
    // its symbol. length 0 with a node: 8 bits are used up, go on from `node`
    // (a leaf of an 8-bit code, or an inner node). length 0 without a node:
    // no code starts with these bits (damaged data).
    struct Entry
    {
        const Node* node = nullptr;
        uint8_t length = 0;
        uint8_t value = 0;
    };

    // An empty table when the counts are all zero, describe more codes than
    // fit in 16 bits, or ask for more symbols than `values` holds.
    static std::shared_ptr<HuffmanTreeData> Build(const uint8_t counts[16], const uint8_t* values, size_t valueCount);
    static std::shared_ptr<HuffmanTreeData> Build(const std::array<uint8_t, 16>& counts,
                                                  const std::vector<uint8_t>& values)
    {
        return Build(counts.data(), values.data(), values.size());
    }

    bool IsEmpty() const { return m_root == nullptr; }
    const Node* Root() const { return m_root; }
    const Entry& Lookup(uint8_t next8) const { return m_table[next8]; }

    // Decodes one symbol from `bits`, the next 32 input bits, most significant
    // first. Returns the symbol and its code length in `length`, or -1 (length
    // 0) when the bits start no code of this table.
    int Decode(uint32_t bits, int& length) const;

private:
    HuffmanTreeData() = default;

    std::vector<Node> m_nodes; // the tree; never reallocated after building
    const Node* m_root = nullptr;
    std::array<Entry, 256> m_table{};
};

} // namespace Zorpa::Document::FileFormat
