#include "qv/core/looks/look_members.hpp"

#include <string_view>

#include "qv/json/read.hpp"

namespace qv::looks {
namespace {

template <class T>
void put(json::Object& object, std::string_view name, const T& v) {
  object.insert_or_assign(std::string(name), json::to_value(v));
}

template <class T>
void write_field(json::Writer& w, std::string_view name, const T& v) {
  w.key(name);
  json::Codec<T>::write(w, v);
}

}  // namespace

void json_map_put_tts(json::Object& look, const Tts& tts) { put(look, "tts", tts); }
void json_map_put_anim(json::Object& look, const Anim& anim) {
  look.insert_or_assign("anim", serialize_anim(anim));
}
void json_map_put_sound(json::Object& look, const Sound& sound) { put(look, "sound", sound); }
void json_map_put_motion(json::Object& look, const Motion& motion) { put(look, "motion", motion); }
void json_map_put_position(json::Object& motion, MotionPosition position) { put(motion, "position", position); }

void json_write_field_sound(json::Writer& w, const Sound& sound) { write_field(w, "sound", sound); }
void json_write_field_tts(json::Writer& w, const Tts& tts) { write_field(w, "tts", tts); }
void json_write_field_shadow(json::Writer& w, LookShadow shadow) { write_field(w, "shadow", shadow); }
void json_write_field_brand(json::Writer& w, BrandSpot brand) { write_field(w, "brand", brand); }
void json_write_field_anim(json::Writer& w, const Anim& anim) { write_field(w, "anim", anim); }
void json_write_field_opt_anim(json::Writer& w, const std::optional<Anim>& anim) { write_field(w, "anim", anim); }
void json_write_field_recipe(json::Writer& w, const std::optional<MotionRecipe>& recipe) {
  write_field(w, "recipe", recipe);
}

}  // namespace qv::looks
