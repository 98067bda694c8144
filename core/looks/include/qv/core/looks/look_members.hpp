#pragma once
// Single members of a look for writers that build the look themselves: into a value tree
// (each call replaces what the object held under the name) or straight to text inside an
// object the caller has opened. They write exactly what the whole-look writers write.
#include <optional>

#include "qv/core/looks/alert_look.hpp"
#include "qv/json/value.hpp"
#include "qv/json/write.hpp"

namespace qv::looks {

void json_map_put_tts(json::Object& look, const Tts& tts);
void json_map_put_anim(json::Object& look, const Anim& anim);
void json_map_put_sound(json::Object& look, const Sound& sound);
void json_map_put_motion(json::Object& look, const Motion& motion);
void json_map_put_position(json::Object& motion, MotionPosition position);

void json_write_field_sound(json::Writer& w, const Sound& sound);
void json_write_field_tts(json::Writer& w, const Tts& tts);
void json_write_field_shadow(json::Writer& w, LookShadow shadow);
void json_write_field_brand(json::Writer& w, BrandSpot brand);
void json_write_field_anim(json::Writer& w, const Anim& anim);
// A rendered alert's animation: null when it carries none.
void json_write_field_opt_anim(json::Writer& w, const std::optional<Anim>& anim);
void json_write_field_recipe(json::Writer& w, const std::optional<MotionRecipe>& recipe);

}  // namespace qv::looks
