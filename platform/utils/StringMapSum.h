#pragma once
// A sum over keyed values: update(key, value) sets the value kept for a key
// (replacing what it had), sum() adds the values of every key. The keys are
// 64-bit numbers (an account's hash key); the sums of T wrap as T does. Not
// locked: the holder guards it.

#include <QHash>

#include <cstdint>

namespace utils {

template <class T>
class TStringMapSum
{
public:
    void update(std::uint64_t key, T value)
    {
        auto it = m_hashValues.find(key);
        if (it == m_hashValues.end()) {
            m_hashValues.insert(key, value);
            m_sum += value;
            return;
        }
        m_sum = m_sum - *it + value;
        *it = value;
    }
    void clear()
    {
        m_hashValues.clear();
        m_sum = T();
    }
    T sum() const { return m_sum; }
    int count() const { return m_hashValues.size(); }
    bool isEmpty() const { return m_hashValues.isEmpty(); }

private:
    QHash<std::uint64_t, T> m_hashValues;
    // Kept in step with the values, so that sum() costs nothing while painting.
    T m_sum = T();
};

} // namespace utils
