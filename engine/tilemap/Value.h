#pragma once
// One value of a map dictionary: a number (object geometry) or a text (custom properties).
// The game reads both as integers: numbers are truncated, texts parsed from their leading digits
// ("12px" -> 12, "abc" and "" -> 0), the way a text-to-integer conversion treats them.
#include <map>
#include <string>

namespace eng {

class Value {
public:
    enum class Type { Null, Number, Text };

    Value() = default;
    Value(double number) : type_(Type::Number), number_(number) {}
    Value(std::string text) : type_(Type::Text), text_(std::move(text)) {}
    Value(const char* text) : type_(Type::Text), text_(text) {}

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    int asInt() const;
    double asDouble() const;
    // Numbers print without a useless fraction ("476", "12.5").
    std::string asString() const;
    // "true" (any case) and non-zero numbers are true.
    bool asBool() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    Type type_ = Type::Null;
    double number_ = 0;
    std::string text_;
};

using ValueMap = std::map<std::string, Value>;

// The integer a number truncates to, held within int's range (NaN gives 0): how numbers become
// integers everywhere in the game, whatever a file held.
int truncatedInt(double number);

// A key's value, or the null value when the key is absent (never inserts).
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace eng
