// Reads SkeletonData from our JSON format (described in skeleton_data.h).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/animation.h"
#include "engine/anim/json_checker.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/data_error.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"

namespace eng {

using json = nlohmann::json;

// Fills one SkeletonData from parsed JSON, checking each part as it goes and turning names into
// indices or pointers. The first failed check ends the read with an exception, so no step below
// has to handle a half-valid value; LoadFromJson catches it and drops the partly filled data.
class SkeletonDataLoader : public JsonChecker {
 public:
  SkeletonDataLoader(std::string file, SkeletonData& out) : JsonChecker(std::move(file)), d_(out) {}

  void Read(const json& root) {
    if (!root.is_object()) Fail("", "expected an object at the top");
    // A "name" key is accepted at the top, but the data keeps the name its caller passed in.
    CheckKeys(root, "", {"name", "bones", "slots", "attachments", "skins", "animations", "defaultMix", "mixes"});
    // The order of the calls matters, not the order of keys in the file. Slots look up bones;
    // skins need the attachments and the final slot count; animations look up bones, slots and
    // skin keys; mixes look up animations. Moving a step ahead of one it depends on would make
    // valid names fail as unknown.
    ReadBones(Member(root, "bones", "", true));
    if (root.contains("attachments")) ReadAttachments(Array(root["attachments"], "attachments"));
    if (root.contains("slots")) ReadSlots(Array(root["slots"], "slots"));
    // Called even without a "skins" list, because it also creates the default skin and checks the
    // slots' setup attachments.
    ReadSkins(root.contains("skins") ? &Array(root["skins"], "skins") : nullptr);
    if (root.contains("animations")) ReadAnimations(Array(root["animations"], "animations"));
    d_.defaultMix_ = root.contains("defaultMix") ? NonNegative(root["defaultMix"], "defaultMix") : 0.f;
    if (root.contains("mixes")) ReadMixes(Array(root["mixes"], "mixes"));
  }

 private:
  void ReadBones(const json& bones) {
    Array(bones, "bones");
    if (bones.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
      std::string w = At("bones", i);
      const json& b = Object(bones[i], w);
      CheckKeys(b, w, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
      BoneData bd;
      bd.name = Name(b, w);
      // The index is the position in bones_, as the bone is appended at the end of this pass.
      // Parents, slots and timelines refer to bones by this number.
      bd.index = static_cast<int>(i);
      if (d_.FindBoneIndex(bd.name) >= 0) Fail(At(w, "name"), "duplicate bone '" + bd.name + "'");
      if (b.contains("parent") && !b["parent"].is_null()) {
        std::string p = String(b["parent"], At(w, "parent"));
        // The bone itself is not in bones_ yet, so it can find earlier bones but neither itself
        // nor later ones. This keeps parent < index and rules out cycles: with "root" at 0, a
        // "hip" read second with parent "root" gets index 1 and parent 0.
        bd.parent = d_.FindBoneIndex(p);
        if (bd.parent < 0) Fail(At(w, "parent"), "unknown bone '" + p + "' (parents come before their children)");
      } else if (i > 0) {
        // The first bone keeps parent -1, and could not name a parent anyway since none exists
        // yet. A later bone with a missing or null parent is refused, so there is exactly one
        // root, at index 0.
        Fail(At(w, "parent"), "only the first bone may be the root");
      }
      bd.x = OptNumber(b, "x", w, 0);
      bd.y = OptNumber(b, "y", w, 0);
      bd.rotation = OptNumber(b, "rotation", w, 0);
      // Scales default to 1, the neutral value for a factor, while the position and rotation
      // default to 0.
      bd.scaleX = OptNumber(b, "scaleX", w, 1);
      bd.scaleY = OptNumber(b, "scaleY", w, 1);
      bd.length = OptNumber(b, "length", w, 0);
      d_.bones_.push_back(std::move(bd));
    }
  }

  // The kind decides which size fields are required and read. CheckKeys takes the same list for
  // every kind, so a "radius" on a region passes and is ignored.
  void ReadAttachments(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("attachments", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"name", "kind", "width", "height", "radius", "points", "offset", "rotation", "color"});
      auto a = std::make_unique<Attachment>();
      a->name = Name(j, w);
      if (d_.FindAttachment(a->name)) Fail(At(w, "name"), "duplicate attachment '" + a->name + "'");
      std::string kind = j.contains("kind") ? String(j["kind"], At(w, "kind")) : "region";
      if (kind == "region") {
        a->kind = AttachmentKind::Region;
        a->width = NonNegative(Member(j, "width", w, true), At(w, "width"));
        a->height = NonNegative(Member(j, "height", w, true), At(w, "height"));
      } else if (kind == "line") {
        a->kind = AttachmentKind::Line;
        a->width = j.contains("width") ? NonNegative(j["width"], At(w, "width")) : 0.02f;
      } else if (kind == "circle") {
        a->kind = AttachmentKind::Circle;
        a->radius = NonNegative(Member(j, "radius", w, true), At(w, "radius"));
      } else if (kind == "polygon") {
        a->kind = AttachmentKind::Polygon;
      } else if (kind == "none") {
        a->kind = AttachmentKind::None;
      } else {
        Fail(At(w, "kind"), "unknown kind '" + kind + "' (region, line, circle, polygon or none)");
      }
      if (a->kind == AttachmentKind::Line || a->kind == AttachmentKind::Polygon) {
        const json& pts = Array(Member(j, "points", w, true), At(w, "points"));
        // Two points make the shortest line and three the smallest polygon. The count is all that
        // is checked here: repeated points or points in a row are accepted.
        size_t need = a->kind == AttachmentKind::Line ? 2 : 3;
        if (pts.size() < need) Fail(At(w, "points"), "needs at least " + std::to_string(need) + " points");
        for (size_t k = 0; k < pts.size(); ++k) a->points.push_back(Point(pts[k], At(At(w, "points"), k)));
      }
      if (j.contains("offset")) a->offset = Point(j["offset"], At(w, "offset"));
      a->rotation = OptNumber(j, "rotation", w, 0);
      if (j.contains("color")) a->color = ReadColor(j["color"], At(w, "color"));
      // Runs last, when the kind, sizes, points, offset and rotation are all set. A field set
      // after this call would not be seen by it.
      a->BuildOutline();
      // Each attachment lives in its own heap object, so the raw pointers that skins keep stay
      // valid when this vector grows. They last as long as the SkeletonData does.
      d_.attachments_.push_back(std::move(a));
    }
  }

  void ReadSlots(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("slots", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"name", "bone", "attachment", "color"});
      SlotData s;
      s.name = Name(j, w);
      // The place in the list is both the slot's index and its draw order, so reordering slots in
      // the file changes what is drawn on top.
      s.index = static_cast<int>(i);
      if (d_.FindSlotIndex(s.name) >= 0) Fail(At(w, "name"), "duplicate slot '" + s.name + "'");
      std::string bone = String(Member(j, "bone", w, true), At(w, "bone"));
      s.bone = d_.FindBoneIndex(bone);
      if (s.bone < 0) Fail(At(w, "bone"), "unknown bone '" + bone + "'");
      // Kept as a plain name, because it may be a key that a skin defines and skins are not read
      // yet. ReadSkins checks it at its end. A null or missing value leaves the name empty,
      // meaning no setup attachment.
      if (j.contains("attachment") && !j["attachment"].is_null())
        s.attachmentName = String(j["attachment"], At(w, "attachment"));
      if (j.contains("color")) s.color = ReadColor(j["color"], At(w, "color"));
      d_.slots_.push_back(std::move(s));
    }
  }

  // Resolves a name used in a skin. It does not return null, since Fail throws, so callers store
  // the result unchecked. The attachment stays owned by the data.
  const Attachment* NamedAttachment(const std::string& name, const std::string& where) const {
    const Attachment* a = d_.FindAttachment(name);
    if (!a) Fail(where, "unknown attachment '" + name + "'");
    return a;
  }

  void ReadSkins(const json* list) {
    const size_t slotCount = d_.slots_.size();
    if (list) {
      for (size_t i = 0; i < list->size(); ++i) {
        std::string w = At("skins", i);
        const json& j = Object((*list)[i], w);
        CheckKeys(j, w, {"name", "attachments"});
        std::string name = Name(j, w);
        if (d_.FindSkin(name)) Fail(At(w, "name"), "duplicate skin '" + name + "'");
        // Each skin has one entry list per slot, sized here for good. SkeletonSkin::Add indexes
        // with at(), so slots have to be complete before this point.
        auto skin = std::make_unique<SkeletonSkin>(name, slotCount);
        if (j.contains("attachments")) {
          std::string wa = At(w, "attachments");
          const json& slots = Object(j["attachments"], wa);
          for (auto it = slots.begin(); it != slots.end(); ++it) {
            std::string ws = At(wa, it.key());
            int slot = d_.FindSlotIndex(it.key());
            if (slot < 0) Fail(ws, "unknown slot '" + it.key() + "'");
            const json& entries = Array(it.value(), ws);
            for (size_t k = 0; k < entries.size(); ++k) {
              std::string we = At(ws, k);
              if (entries[k].is_string()) {
                std::string n = entries[k].get<std::string>();
                // The plain form uses one name as both key and attachment: "torso" maps to the
                // attachment "torso". The object form below can split them, as with key "helm" for
                // "helm-gold", so that skins can offer different art under one key. A key repeated
                // within a slot keeps its last attachment.
                skin->Add(slot, n, NamedAttachment(n, we));
              } else {
                const json& e = Object(entries[k], we);
                CheckKeys(e, we, {"name", "attachment"});
                std::string key = Name(e, we);
                std::string n = String(Member(e, "attachment", we, true), At(we, "attachment"));
                skin->Add(slot, key, NamedAttachment(n, At(we, "attachment")));
              }
            }
          }
        }
        d_.skins_.push_back(std::move(skin));
      }
    }
    SkeletonSkin* def = nullptr;
    for (auto& s : d_.skins_)
      if (s->name() == "default") def = s.get();
    if (!def) {
      // Inserting shifts the skins already read, but only their owning pointers move, so the
      // objects stay where they are. With the list empty or absent this is the sole skin.
      d_.skins_.insert(d_.skins_.begin(), std::make_unique<SkeletonSkin>("default", slotCount));
      def = d_.skins_.front().get();
    }
    d_.defaultSkin_ = def;
    // A setup attachment the default skin lacks joins it under its own name, unless only
    // skins carry it (then the slot starts empty until a skin is set).
    for (const SlotData& s : d_.slots_) {
      if (s.attachmentName.empty() || def->Find(s.index, s.attachmentName)) continue;
      // An attachment with this exact name joins the default skin even if another skin also uses
      // the name as a key. Otherwise some skin must have the key. With a setup name "helm", no
      // attachment called "helm" and a gold skin that maps "helm" to "helm-gold", the default skin
      // stays without it and the load succeeds.
      if (const Attachment* a = d_.FindAttachment(s.attachmentName)) {
        def->Add(s.index, s.attachmentName, a);
        continue;
      }
      bool inSkin = std::any_of(d_.skins_.begin(), d_.skins_.end(),
                                [&](const auto& skin) { return skin->Find(s.index, s.attachmentName) != nullptr; });
      if (!inSkin)
        Fail(At(At("slots", static_cast<size_t>(s.index)), "attachment"),
             "unknown attachment '" + s.attachmentName + "'");
    }
  }

  // Key times: present, ascending, within [0, duration] once the duration is known.
  float KeyTime(const json& key, const std::string& where, float previous) const {
    // Equal times pass: 0, 0.3, 0.3 is accepted, but 0.2 after 0.3 is not. The upper bound is
    // enforced later, when ReadAnimations compares "duration" with the latest time it saw.
    float t = NonNegative(Member(key, "time", where, true), At(where, "time"));
    if (t < previous) Fail(At(where, "time"), "keys must be in time order");
    return t;
  }

  // A key without "curve" is linear. The function can end on Fail with no return value because
  // Fail does not come back.
  CurveType Curve(const json& key, const std::string& where) const {
    if (!key.contains("curve")) return CurveType::Linear;
    std::string c = String(key["curve"], At(where, "curve"));
    if (c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    Fail(At(where, "curve"), "unknown curve '" + c + "' (linear or stepped)");
  }

  // Reads one channel of one bone into parallel arrays, with one time and one curve per key.
  // Rotate stores one value per key, while translate and scale store two, x then y. So two
  // translate keys give 2 times, 2 curves and 4 values, with key k at values 2k and 2k+1. The
  // fields pushed for a key have to stay in step.
  void ReadBoneTimeline(Animation& anim, const json& keys, BoneTimeline::Kind kind, int bone, const std::string& boneName,
                        const std::string& where, float& lastTime) {
    Array(keys, where);
    if (keys.empty()) Fail(where, "a timeline needs at least one key");
    BoneTimeline t;
    t.kind = kind;
    t.bone = bone;
    t.boneName = boneName;
    float prev = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string wk = At(where, k);
      const json& key = Object(keys[k], wk);
      prev = KeyTime(key, wk, prev);
      t.times.push_back(prev);
      t.curves.push_back(Curve(key, wk));
      if (kind == BoneTimeline::Kind::Rotate) {
        CheckKeys(key, wk, {"time", "value", "curve"});
        t.values.push_back(Number(Member(key, "value", wk, true), At(wk, "value")));
      } else {
        CheckKeys(key, wk, {"time", "x", "y", "curve"});
        // An axis left out takes the value that changes nothing: 1 for scale, which multiplies the
        // setup pose, and 0 for translation, which is added to it.
        float def = kind == BoneTimeline::Kind::Scale ? 1.f : 0.f;
        t.values.push_back(OptNumber(key, "x", wk, def));
        t.values.push_back(OptNumber(key, "y", wk, def));
      }
    }
    // Times ascend, so prev now holds this timeline's last key. The maximum runs across all
    // timelines of the animation and later bounds or supplies its duration.
    lastTime = std::max(lastTime, prev);
    anim.AddBoneTimeline(std::move(t));
  }

  void ReadAnimations(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("animations", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"name", "duration", "bones", "slots", "events"});
      std::string name = Name(j, w);
      if (d_.FindAnimation(name)) Fail(At(w, "name"), "duplicate animation '" + name + "'");
      // The length starts at 0 and is set at the end, once each key and event has been seen.
      auto anim = std::make_shared<Animation>(name, 0.f);
      float last = 0;
      if (j.contains("bones")) {
        std::string wb = At(w, "bones");
        const json& bones = Array(j["bones"], wb);
        for (size_t b = 0; b < bones.size(); ++b) {
          std::string wt = At(wb, b);
          const json& bt = Object(bones[b], wt);
          CheckKeys(bt, wt, {"bone", "rotate", "translate", "scale"});
          std::string boneName = String(Member(bt, "bone", wt, true), At(wt, "bone"));
          int bone = d_.FindBoneIndex(boneName);
          if (bone < 0) Fail(At(wt, "bone"), "unknown bone '" + boneName + "'");
          if (bt.contains("rotate"))
            ReadBoneTimeline(*anim, bt["rotate"], BoneTimeline::Kind::Rotate, bone, boneName, At(wt, "rotate"), last);
          if (bt.contains("translate"))
            ReadBoneTimeline(*anim, bt["translate"], BoneTimeline::Kind::Translate, bone, boneName,
                             At(wt, "translate"), last);
          if (bt.contains("scale"))
            ReadBoneTimeline(*anim, bt["scale"], BoneTimeline::Kind::Scale, bone, boneName, At(wt, "scale"), last);
        }
      }
      if (j.contains("slots")) {
        std::string ws = At(w, "slots");
        const json& slots = Array(j["slots"], ws);
        for (size_t s = 0; s < slots.size(); ++s) {
          std::string wt = At(ws, s);
          const json& st = Object(slots[s], wt);
          CheckKeys(st, wt, {"slot", "attachment"});
          AttachmentTimeline t;
          t.slotName = String(Member(st, "slot", wt, true), At(wt, "slot"));
          t.slot = d_.FindSlotIndex(t.slotName);
          if (t.slot < 0) Fail(At(wt, "slot"), "unknown slot '" + t.slotName + "'");
          std::string wk0 = At(wt, "attachment");
          const json& keys = Array(Member(st, "attachment", wt, true), wk0);
          if (keys.empty()) Fail(wk0, "a timeline needs at least one key");
          float prev = 0;
          for (size_t k = 0; k < keys.size(); ++k) {
            std::string wk = At(wk0, k);
            const json& key = Object(keys[k], wk);
            CheckKeys(key, wk, {"time", "name"});
            prev = KeyTime(key, wk, prev);
            std::string n;
            // A null or missing name leaves n empty and skips the skin check, so a key can clear
            // the slot.
            if (key.contains("name") && !key["name"].is_null()) {
              n = String(key["name"], At(wk, "name"));
              // Names here are skin keys, not attachment names, and one skin having the key is
              // enough because the active skin is not known at load time. Setup attachments that
              // ReadSkins added to the default skin count as well.
              bool known = std::any_of(d_.skins_.begin(), d_.skins_.end(),
                                       [&](const auto& skin) { return skin->Find(t.slot, n) != nullptr; });
              if (!known) Fail(At(wk, "name"), "no skin has attachment '" + n + "' for slot '" + t.slotName + "'");
            }
            t.times.push_back(prev);
            t.names.push_back(std::move(n));
          }
          last = std::max(last, prev);
          anim->AddAttachmentTimeline(std::move(t));
        }
      }
      if (j.contains("events")) {
        std::string we = At(w, "events");
        const json& events = Array(j["events"], we);
        for (size_t e = 0; e < events.size(); ++e) {
          std::string wk = At(we, e);
          const json& ev = Object(events[e], wk);
          CheckKeys(ev, wk, {"time", "name", "int", "float", "string"});
          AnimationEvent x;
          // Unlike timeline keys, events are not checked for time order here. They are handed to
          // the animation in file order, and the maximum below still finds the latest one.
          x.time = NonNegative(Member(ev, "time", wk, true), At(wk, "time"));
          x.name = Name(ev, wk);
          if (ev.contains("int")) {
            // A number written as 1.0 is refused too, since the JSON library stores it as a float,
            // not an integer.
            if (!ev["int"].is_number_integer()) Fail(At(wk, "int"), "expected a whole number");
            x.intValue = ev["int"].get<int>();
          }
          x.floatValue = OptNumber(ev, "float", wk, 0);
          if (ev.contains("string")) x.stringValue = String(ev["string"], At(wk, "string"));
          last = std::max(last, x.time);
          anim->AddEvent(std::move(x));
        }
      }
      if (j.contains("duration")) {
        float duration = NonNegative(j["duration"], At(w, "duration"));
        // A length equal to the last time is fine: with a final key at 0.8, a duration of 0.8 or 1
        // passes, but an event at 0.9 makes 0.8 fail. No key or event can therefore lie beyond the
        // end.
        if (duration < last) Fail(At(w, "duration"), "shorter than the animation's last key or event");
        anim->set_duration(duration);
      } else {
        // Without "duration" the animation ends at its last key or event, and one with neither has
        // length 0.
        anim->set_duration(last);
      }
      d_.animations_.push_back(std::move(anim));
    }
  }

  void ReadMixes(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("mixes", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"from", "to", "duration"});
      std::string from = String(Member(j, "from", w, true), At(w, "from"));
      std::string to = String(Member(j, "to", w, true), At(w, "to"));
      if (!d_.FindAnimation(from)) Fail(At(w, "from"), "unknown animation '" + from + "'");
      if (!d_.FindAnimation(to)) Fail(At(w, "to"), "unknown animation '" + to + "'");
      // Stored per direction, so each way needs its own entry to differ from the default mix. If a
      // pair is listed twice, the later duration replaces the earlier one.
      d_.mixes_[{from, to}] = NonNegative(Member(j, "duration", w, true), At(w, "duration"));
    }
  }

  // Refers to the caller's object, which must outlive the loader. LoadFromJson uses the loader as
  // a temporary within one statement.
  SkeletonData& d_;
};

std::shared_ptr<SkeletonData> SkeletonData::LoadFromJson(const json& root, const std::string& name,
                                                         const std::string& file) {
  // The label used in error messages: the file path if there is one, else for example skeleton
  // 'hero'.
  const std::string source = file.empty() ? "skeleton '" + name + "'" : file;
  auto data = std::make_shared<SkeletonData>(name);
  try {
    SkeletonDataLoader(source, *data).Read(root);
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return nullptr;
  } catch (const json::exception& e) {
    LogError("{}: {}", source, JsonErrorText(e.what()));
    return nullptr;
  }
  return data;
}

// The catch here serves the parsing step, because LoadFromJson handles its own errors and returns
// null. Either way a failure is logged once and comes out as null.
std::shared_ptr<SkeletonData> SkeletonData::LoadFromText(const std::string& text, const std::string& name,
                                                         const std::string& file) {
  try {
    return LoadFromJson(ParseDataJson(text, file.empty() ? "skeleton '" + name + "'" : file), name, file);
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return nullptr;
  }
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::filesystem::path& path) {
  // Binary mode hands the bytes to the parser as they are on disk, without newline translation on
  // Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("{}: cannot open skeleton file", path.string());
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The data is named after the file, not its contents: "hero.json" gives "hero". Load itself does
  // not touch the cache; Find stores the result.
  return LoadFromText(ss.str(), path.stem().string(), path.string());
}

}  // namespace eng
