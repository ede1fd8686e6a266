// A kind lists its own fields once, by name; the dump reads them and room code writes them.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, double& value) = 0;
    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
};

// A value given to a field by room code (a map's custom property).
struct PropertyValue {
    enum class Type { Number, Bool, String } type = Type::Number;
    double number = 0;
    bool boolean = false;
    std::string text;
};

} // namespace eng
