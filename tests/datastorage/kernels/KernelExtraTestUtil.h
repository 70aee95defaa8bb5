// Helpers of the tests of the two-argument driver, invert and dissolve, the
// five-input interpolation and the component blend compositing: channels
// filled from vectors, read back, random contents, and a capture of log
// lines.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/kernels/Processing.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace KernelExtraTest {

using Zorpa::DataStorage::DataChannel;
using Rect = Zorpa::Detail::RectT<int>;

template <class T>
constexpr int TypeOf()
{
    return Zorpa::DataStorage::SampleTraits<T>::kType;
}

template <class T>
void SetAll(DataChannel& ch, const std::vector<T>& v)
{
    Zorpa::DataStorage::setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

template <class T>
std::vector<T> GetAll(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * size_t(ch.height()));
    Zorpa::DataStorage::getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

template <class T>
void Fill(DataChannel& ch, T value)
{
    Zorpa::DataStorage::fillRect(ch, ch.bounds(), &value);
}

// Random samples over the type's whole range (floats in [lo, hi]).
template <class T>
std::vector<T> RandomSamples(size_t n, std::mt19937& rng, float lo = 0.0f, float hi = 1.0f)
{
    std::vector<T> v(n);
    if constexpr (std::is_same<T, float>::value) {
        std::uniform_real_distribution<float> d(lo, hi);
        for (auto& x : v)
            x = d(rng);
    } else {
        std::uniform_int_distribution<int> d(0, int(Zorpa::DataStorage::SampleTraits<T>::kMaxInt));
        for (auto& x : v)
            x = T(d(rng));
    }
    return v;
}

// Random alphas in [lo, 1] (lo in [0, 1] units) in any type.
template <class T>
std::vector<T> RandomAlphas(size_t n, std::mt19937& rng, double lo)
{
    std::uniform_real_distribution<double> d(lo, 1.0);
    std::vector<T> v(n);
    for (auto& x : v) {
        const double u = d(rng);
        if constexpr (std::is_same<T, float>::value)
            x = float(u);
        else
            x = T(std::ceil(u * double(Zorpa::DataStorage::SampleTraits<T>::kMaxInt)));
    }
    return v;
}

// A sample as a double in [0, 1] units.
template <class T>
double Unit(T v)
{
    return double(v) / double(Zorpa::DataStorage::SampleTraits<T>::kMaxInt);
}

// Records every message while alive (and lets them through to nothing).
class LogCapture
{
public:
    LogCapture() { s_active = this, m_previous = qInstallMessageHandler(&Handler); }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;
    QStringList categories;
    QList<QtMsgType> types;

    bool Contains(const QString& text) const
    {
        for (const QString& l : lines)
            if (l.contains(text))
                return true;
        return false;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
    {
        if (s_active) {
            s_active->lines << msg;
            s_active->categories << QString::fromLatin1(ctx.category ? ctx.category : "");
            s_active->types << type;
        }
    }
    static inline LogCapture* s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace KernelExtraTest
