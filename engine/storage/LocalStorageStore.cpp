// localStorage through a few lines of JavaScript; every value is mirrored in memory, so reads
// never leave the program.
#include "engine/storage/LocalStorageStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, trailmaze_ls_open, (), {
  try {
    // Merely touching window.localStorage can throw when the browser blocks storage, so the test
    // sits inside the try.
    return window.localStorage && typeof window.localStorage.length === "number" ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// Every entry of ours as [key length][key][value length][value], lengths 32-bit little-endian,
// in a buffer of malloc's that the caller frees; the byte count goes to `size`. A character
// above 255 is not one of our bytes: such an entry is skipped and counted in `skipped`.
EM_JS(int, trailmaze_ls_load, (int* size, int* skipped), {
  const prefix = "trailmaze:";
  const entries = [];
  let total = 0;
  let bad = 0;
  const bytes = (s) => {
    const b = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) {
      const c = s.charCodeAt(i);
      // One foreign character rejects the whole entry, since a cut or altered value could be taken
      // for a real one.
      if (c > 255) return null;
      b[i] = c;
    }
    return b;
  };
  try {
    const ls = window.localStorage;
    for (let i = 0; i < ls.length; ++i) {
      const name = ls.key(i);
      // Other code on the same origin shares this storage; keys without the prefix are passed over
      // and not counted as bad.
      if (name === null || !name.startsWith(prefix)) continue;
      const k = bytes(name.substring(prefix.length));
      const v = bytes(ls.getItem(name) || "");
      if (k === null || v === null) { ++bad; continue; }
      entries.push([k].concat([v]));
      // The 8 covers the two length fields: key "a" with value "i5" takes 8 + 1 + 2 = 11 bytes.
      total += 8 + k.length + v.length;
    }
  } catch (e) {
    // Entries gathered before the exception are still handed over; the interruption adds one to
    // the bad count.
    ++bad;
  }
  HEAP32[skipped >> 2] = bad;
  HEAP32[size >> 2] = total;
  const out = _malloc(Math.max(total, 1));
  let p = out;
  const u32 = (n) => {
    HEAPU8[p] = n & 255; HEAPU8[p + 1] = (n >> 8) & 255;
    HEAPU8[p + 2] = (n >> 16) & 255; HEAPU8[p + 3] = (n >>> 24) & 255;
    p += 4;
  };
  for (let i = 0; i < entries.length; ++i) {
    const k = entries[i][0];
    const v = entries[i][1];
    // Key before value, each behind its length, is the order the constructor parses; both sides
    // must change together.
    u32(k.length); HEAPU8.set(k, p); p += k.length;
    u32(v.length); HEAPU8.set(v, p); p += v.length;
  }
  return out;
});
// 1 when written; 2 when the storage is full; 3 when the browser refused otherwise; 4 when
// the page has handed saving to another tab of the game (window.trailmazeSaves is false).
EM_JS(int, trailmaze_ls_set, (const char* key, int keyLength, const char* value, int valueLength), {
  if (window.trailmazeSaves === false) return 4;
  const text = (p, n) => {
    let s = "";
    for (let i = 0; i < n; i += 8192) {
      // Each byte becomes one character, the reverse of the charCodeAt step in loading. The work
      // goes in pieces because apply passes every byte as an argument and engines limit how many a
      // call may have: 20000 bytes take three calls of 8192, 8192 and 3616.
      s += String.fromCharCode.apply(null, HEAPU8.subarray(p + i, p + Math.min(n, i + 8192)));
    }
    return s;
  };
  try {
    window.localStorage.setItem("trailmaze:" + text(key, keyLength), text(value, valueLength));
    return 1;
  } catch (e) {
    // Browsers may report a full storage by name or by the older numeric code, so either one gives
    // 2.
    return e && (e.name === "QuotaExceededError" || e.code === 22) ? 2 : 3;
  }
});
// clang-format on

namespace engine {
namespace {

// Puts the number together byte by byte, so p needs no alignment: 44, 1, 0, 0 gives 44 + 256 =
// 300. The casts come before the shifts because a byte of 128 or more shifted by 24 would not fit
// a signed int.
std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

// Loads all saved entries into values_ in one pass, so that later reads need no JavaScript. The
// early return leaves persistent_ false, which turns each later Write into a no-op.
LocalStorageStore::LocalStorageStore() {
  if (!trailmaze_ls_open()) {
    Log::Warning("storage: the browser refuses this page its storage; progress is kept in "
                 "memory for this visit only");
    return;
  }
  persistent_ = true;
  int size = 0, skipped = 0;
  auto* buffer = reinterpret_cast<unsigned char*>(trailmaze_ls_load(&size, &skipped));
  const unsigned char* p = buffer;
  const unsigned char* end = buffer + size;
  int unreadable = skipped;
  // Even an entry with empty key and value takes 8 bytes for its two lengths.
  while (end - p >= 8) {
    const std::uint32_t keyLength = ReadU32(p);
    // Compares with what remains instead of advancing first, so a huge length cannot carry p past
    // the end. With 11 bytes left, a key may have at most 3.
    if (keyLength > static_cast<std::size_t>(end - p) - 8) break;
    const std::string key(reinterpret_cast<const char*>(p + 4), keyLength);
    p += 4 + keyLength;
    const std::uint32_t valueLength = ReadU32(p);
    // Only the value's own length field is still to be subtracted here. In the 11-byte entry for
    // "a" and "i5", 6 bytes remain after the key, which leaves room for exactly 2.
    if (valueLength > static_cast<std::size_t>(end - p) - 4) break;
    const std::string value(reinterpret_cast<const char*>(p + 4), valueLength);
    p += 4 + valueLength;
    if (value.starts_with('s')) {
      // Goes directly to the memory store; this class's own SetString would write each entry
      // straight back to localStorage. A bare "s" is a valid empty text.
      values_.SetString(key, std::string_view(value).substr(1));
      continue;
    }
    std::int32_t number = 0;
    const char* first = value.data() + 1;
    const char* last = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(first, last, number);
    // The number must use up the whole rest: "i-7" loads as -7, while "i12x" stops early and
    // "i3000000000" is out of range, so both count as unreadable.
    if (value.starts_with('i') && fault == std::errc() && stop == last && first != last) {
      values_.SetInt(key, number);
    } else {
      // The key stays absent from values_, so callers get their default; a later set of the same
      // key replaces the stored entry.
      ++unreadable;
    }
  }
  std::free(buffer);
  if (unreadable > 0) {
    Log::Warning("storage: " + std::to_string(unreadable) +
                 " saved entries could not be read and are left as they are");
  }
}

std::optional<std::int32_t> LocalStorageStore::GetInt(std::string_view key) const {
  return values_.GetInt(key);
}
std::optional<std::string> LocalStorageStore::GetString(std::string_view key) const {
  return values_.GetString(key);
}
bool LocalStorageStore::HasKey(std::string_view key) const { return values_.HasKey(key); }
std::vector<std::string> LocalStorageStore::Keys() const { return values_.Keys(); }

void LocalStorageStore::SetInt(std::string_view key, std::int32_t value) {
  // Memory comes first, so the new value is readable in this run even when the write below fails.
  values_.SetInt(key, value);
  Write(key, "i" + std::to_string(value));
}

void LocalStorageStore::SetString(std::string_view key, std::string_view value) {
  values_.SetString(key, value);
  std::string encoded = "s";
  encoded += value;
  // The length travels with the bytes, so a text with zero bytes inside is written whole.
  Write(key, encoded);
}

// The first failed write ends persistence for this run: persistent_ is set to true only in the
// constructor, so nothing is retried and the log line appears once.
void LocalStorageStore::Write(std::string_view key, const std::string& encoded) {
  if (!persistent_) return;
  const int result = trailmaze_ls_set(key.data(), static_cast<int>(key.size()), encoded.data(),
                                      static_cast<int>(encoded.size()));
  if (result == 1) return;
  // What was written before stays in localStorage; from here on this visit plays from memory.
  persistent_ = false;
  // Handing over to another tab is expected behaviour, so it is logged as information and not as a
  // warning.
  if (result == 4) {
    Log::Info("storage: another tab of the game saves the progress now; this one keeps its "
              "play in memory");
    return;
  }
  Log::Warning(result == 2 ? "storage: the browser's storage is full; from now on progress is "
                             "kept in memory for this visit only"
                           : "storage: the browser refused a write; from now on progress is "
                             "kept in memory for this visit only");
}

}  // namespace engine
