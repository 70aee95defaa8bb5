// Base64 (RFC 4648) through a QIODevice: three input bytes give four
// characters, most significant sextet first; a tail of one or two bytes is
// padded to a full group of four with "=" when the device closes.
#include "fileformat/io/Base64Device.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"

#include <QCoreApplication>

#include <array>

namespace Zorpa::Document::FileFormat {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decoding table: 0..63 alphabet, kPad "=", kSkip white space, kInvalid rest.
constexpr int8_t kPad = -1, kSkip = -2, kInvalid = -3;

std::array<int8_t, 256> MakeDecodeTable()
{
    std::array<int8_t, 256> t{};
    t.fill(kInvalid);
    for (int i = 0; i < 64; ++i)
        t[size_t(uint8_t(kAlphabet[i]))] = int8_t(i);
    t[size_t('=')] = kPad;
    for (int c : {8, 9, 10, 13, 32})
        t[size_t(c)] = kSkip;
    return t;
}

const std::array<int8_t, 256>& DecodeTable()
{
    static const std::array<int8_t, 256> table = MakeDecodeTable();
    return table;
}

} // namespace

Base64Device::Base64Device(QIODevice* target, qint64 length) : m_target(target), m_length(length) {}

Base64Device::~Base64Device()
{
    if (isOpen()) {
        try {
            close();
        } catch (const FileFormatError& e) {
            qCCritical(lcFf()) << "Base64Device: writing the final group failed:" << e.Message();
            QIODevice::close();
        }
    }
}

bool Base64Device::open(OpenMode mode)
{
    if (!m_target)
        return false;
    if (m_target->isOpen()) {
        const OpenMode shared = m_target->openMode() & mode & ReadWrite;
        if (!shared)
            return false;
    } else if (!m_target->open(mode)) {
        return false;
    }
    if (!QIODevice::open(mode))
        return false;
    m_bits = 0;
    m_pending = 0;
    m_decoded = 0;
    m_failed = false;
    m_start = m_target->pos();
    if (m_length == 0)
        m_length = m_target->size();
    return true;
}

void Base64Device::WriteGroup(const char* chars)
{
    if (m_target->write(chars, 4) != 4) {
        m_failed = true;
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Write error!"), ErrorKind::Failed);
    }
}

void Base64Device::FlushTail()
{
    if (m_pending == 0)
        return;
    char out[4] = {'=', '=', '=', '='};
    if (m_pending == 1) {
        const uint32_t v = m_bits << 4; // 8 bits + 4 zero bits
        out[0] = kAlphabet[(v >> 6) & 63];
        out[1] = kAlphabet[v & 63];
    } else {
        const uint32_t v = m_bits << 2; // 16 bits + 2 zero bits
        out[0] = kAlphabet[(v >> 12) & 63];
        out[1] = kAlphabet[(v >> 6) & 63];
        out[2] = kAlphabet[v & 63];
    }
    m_bits = 0;
    m_pending = 0;
    WriteGroup(out);
}

void Base64Device::close()
{
    if (isOpen() && (openMode() & WriteOnly)) {
        try {
            FlushTail();
        } catch (...) {
            QIODevice::close();
            throw;
        }
    }
    QIODevice::close();
}

qint64 Base64Device::writeData(const char* data, qint64 size)
{
    if (!(openMode() & WriteOnly))
        return -1;
    for (qint64 i = 0; i < size; ++i) {
        m_bits = (m_bits << 8) | uint8_t(data[i]);
        if (++m_pending == 3) {
            const char out[4] = {kAlphabet[(m_bits >> 18) & 63], kAlphabet[(m_bits >> 12) & 63],
                                 kAlphabet[(m_bits >> 6) & 63], kAlphabet[m_bits & 63]};
            m_bits = 0;
            m_pending = 0;
            WriteGroup(out);
        }
    }
    return size;
}

qint64 Base64Device::size() const { return m_length * 3 / 4; }

bool Base64Device::atEnd() const { return m_target->atEnd() || m_target->pos() >= m_start + m_length; }

void Base64Device::RestartDecoding()
{
    m_target->seek(m_start);
    m_bits = 0;
    m_pending = 0;
    m_decoded = 0;
}

qint64 Base64Device::readData(char* data, qint64 maxSize)
{
    if (!(openMode() & ReadOnly))
        return -1;
    // Never deliver past size(): padding and the end of the target decode to
    // zero bytes, and without this bound readAll() would never finish.
    const qint64 n = qMin(maxSize, qMax<qint64>(0, size() - m_decoded));
    const std::array<int8_t, 256>& table = DecodeTable();
    for (qint64 i = 0; i < n; ++i) {
        if (m_pending == 0) {
            uint32_t bits = 0;
            int counted = 0;
            while (counted < 4) {
                char c;
                int8_t v = kPad; // a failed read counts as padding
                if (m_target->getChar(&c))
                    v = table[uint8_t(c)];
                if (v == kSkip)
                    continue;
                // Invalid characters are taken as padding: they decode to
                // zero bits and never stop the group.
                bits = (bits << 6) | uint32_t(v >= 0 ? v : 0);
                ++counted;
            }
            m_bits = bits;
            m_pending = 3;
        }
        --m_pending;
        data[i] = char((m_bits >> (8 * m_pending)) & 0xFF);
    }
    m_decoded += n;
    return n;
}

bool Base64Device::seek(qint64 position)
{
    if (!(openMode() & ReadOnly))
        return QIODevice::seek(position);
    if (position < m_decoded) {
        RestartDecoding();
        QIODevice::seek(0);
    }
    char sink[256];
    while (m_decoded < position) {
        const qint64 want = qMin<qint64>(sizeof sink, position - m_decoded);
        if (readData(sink, want) <= 0)
            break;
    }
    QIODevice::seek(m_decoded);
    return m_target->pos() <= m_start + m_length;
}

} // namespace Zorpa::Document::FileFormat
