/*
 * Converts a stored map value to the type a caller asks for. Each conversion switches on the
 * stored type, and null leaves the switch for the zero, empty or false result at the end. Integers
 * from numbers and texts alike are clamped to int's range.
 */
#include "engine/tilemap/Value.h"

#include <strings.h>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

int truncatedInt(double v) {
    // Casting NaN or an out-of-range double to int is undefined, and NaN fails both comparisons
    // below, so it needs its own check first.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

int Value::asInt() const {
    switch (type_) {
        case Type::Number: return truncatedInt(number_);
        case Type::Text: {
            // Parsing stops at the first non-digit: "1e3" gives 1 here but 1000 in asDouble().
            long long v = std::strtoll(text_.c_str(), nullptr, 10);
            if (v > INT_MAX) return INT_MAX;
            if (v < INT_MIN) return INT_MIN;
            return static_cast<int>(v);
        }
        case Type::Null: break;
    }
    return 0;
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Number: return number_;
        case Type::Text: return std::strtod(text_.c_str(), nullptr);
        case Type::Null: break;
    }
    return 0;
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Text: return text_;
        case Type::Number: {
            char buf[64];
            // Whole numbers print every digit ("2147483647"), others to nine significant ones.
            const bool whole = std::isfinite(number_) && number_ == std::trunc(number_) && std::fabs(number_) < 1e15;
            std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.9g", number_);
            return buf;
        }
        case Type::Null: break;
    }
    return {};
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Number: return number_ != 0;
        // Text is judged by its integer, so "0.5" is false while the number 0.5 is true.
        case Type::Text: return strcasecmp(text_.c_str(), "true") == 0 || asInt() != 0;
        case Type::Null: break;
    }
    return false;
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    if (type_ == Type::Number) return number_ == other.number_;
    // Two nulls compare equal here, since both texts are empty.
    return text_ == other.text_;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    static const Value null;
    auto it = map.find(key);
    return it == map.end() ? null : it->second;
}

}  // namespace eng
