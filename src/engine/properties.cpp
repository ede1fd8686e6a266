#include "engine/properties.hpp"

#include "engine/world.hpp"

#include <cmath>

#include "platform/number_text.hpp"

namespace eng {

namespace {

std::string type_name(const PropertyValue& v) {
    switch (v.type) {
    case PropertyValue::Type::Number: return "a number";
    case PropertyValue::Type::Bool: return "a true/false value";
    case PropertyValue::Type::String: return "a text";
    }
    return "a value";
}

// A text that is wholly a number: an editor that lists a field as a text (one the kind works
// out when it is left empty) may hold a number there.
bool number_in_text(const std::string& text, double& out) { return plat::parse_number(text, out) && std::isfinite(out); }

bool as_number(const PropertyValue& v, double& out) {
    if (v.type == PropertyValue::Type::String) return number_in_text(v.text, out);
    if (v.type == PropertyValue::Type::Number) {
        out = v.number;
        return std::isfinite(out);
    }
    if (v.type == PropertyValue::Type::Bool) {
        out = v.boolean ? 1 : 0;
        return true;
    }
    return false;
}

// Writes one named field, or remembers what went wrong. An empty text leaves a field that is
// not a text as the kind made it.
class Setter final : public FieldVisitor {
public:
    Setter(const std::string& name, const PropertyValue& value) : name_(name), value_(value) {}
    void field(std::string_view name, double& v) override {
        if (!mine(name)) return;
        double d;
        if (as_number(value_, d)) v = d;
        else error_ = "field " + name_ + " wants a number, not " + type_name(value_);
    }
    void field(std::string_view name, int& v) override {
        if (!mine(name)) return;
        double d;
        if (as_number(value_, d) && d == std::floor(d) && std::fabs(d) < 1e9) v = static_cast<int>(d);
        else error_ = "field " + name_ + " wants a whole number";
    }
    void field(std::string_view name, bool& v) override {
        if (!mine(name)) return;
        double d;
        if (as_number(value_, d) && (d == 0 || d == 1)) v = d == 1;
        else error_ = "field " + name_ + " wants true/false (or 0/1)";
    }
    void field(std::string_view name, std::string& v) override {
        if (name != name_) return;
        found_ = true;
        if (value_.type == PropertyValue::Type::String) v = value_.text;
        else error_ = "field " + name_ + " wants a text, not " + type_name(value_);
    }
    bool found_ = false;
    std::string error_;

private:
    // This field, and a value for it other than an empty text.
    bool mine(std::string_view name) {
        if (name != name_) return false;
        found_ = true;
        return !(value_.type == PropertyValue::Type::String && value_.text.empty());
    }

    // References, not copies: the name and value passed in must outlive the Setter.
    const std::string& name_;
    const PropertyValue& value_;
};

struct Builtins final {
    // The built-in fields that room code may set, visited like a kind's own.
    static void visit(Instance& i, FieldVisitor& v) {
        v.field("hspeed", i.hspeed);
        v.field("vspeed", i.vspeed);
        v.field("image_speed", i.image_speed);
        v.field("image_index", i.image_index);
        v.field("image_alpha", i.image_alpha);
        v.field("depth", i.depth);
        v.field("visible", i.visible);
    }
};

// Only gathers the names.
class NameList final : public FieldVisitor {
public:
    void field(std::string_view name, double&) override { names.emplace_back(name); }
    void field(std::string_view name, int&) override { names.emplace_back(name); }
    void field(std::string_view name, bool&) override { names.emplace_back(name); }
    void field(std::string_view name, std::string&) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

} // namespace

std::vector<std::string> property_names(const KindDef& def) {
    std::unique_ptr<Instance> probe = def.factory();
    NameList list;
    Builtins::visit(*probe, list);
    probe->fields(list);
    return list.names;
}

std::vector<std::string> builtin_property_names() {
    Instance probe;
    NameList list;
    Builtins::visit(probe, list);
    return list.names;
}

std::string apply_property(Instance& inst, const std::string& name, const PropertyValue& value) {
    Setter s(name, value);
    Builtins::visit(inst, s);
    // A built-in name wins: a kind's own field of the same name is not reached.
    if (!s.found_) inst.fields(s);
    if (!s.found_) return "kind " + inst.world().registry().def(inst.kind()).name + " has no field " + name;
    return s.error_;
}

std::string check_property(const KindDef& def, const std::string& name, const PropertyValue& value) {
    // The probe takes the write and is then discarded. It has not been through spawn, which sets
    // the world, so the message below takes the kind's name from def.
    std::unique_ptr<Instance> probe = def.factory();
    Setter s(name, value);
    Builtins::visit(*probe, s);
    if (!s.found_) probe->fields(s);
    if (!s.found_) return "kind " + def.name + " has no field " + name;
    return s.error_;
}

} // namespace eng
