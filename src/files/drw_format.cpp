/*
 * Converts between the in-memory Drawing and the DRW bytes. encode_drw writes a format word, then
 * the live endpoints, then all links with their curve indices renumbered past deleted curves, then
 * the live curves. decode_drw reads the same sections through bounds-checked Reader calls and
 * rejects counts over the capacities. It then turns file references into link indices and runs the
 * soundness checks in sequence, each relying on ranges the earlier ones established. install_drw
 * copies an accepted image into the drawing.
 */
#include "files/drw_format.h"

#include <algorithm>

namespace qg {
namespace {

constexpr int SheetWidth = 960;
constexpr int SheetHeight = 600;
// Bounds checked by curves_sound. A negative weight is one that put_paths leaves out of an EPS
// export.
constexpr int16_t LightestWeight = -100;  // hundredths of a point
constexpr int16_t HeaviestWeight = 10000;
// With DrwLinkBase 4, reference(3) is 4 + 4*3 = 16. resolve undoes this against the base read from
// the file.
constexpr int ReferenceStep = 4;  // a link reference advances by 4 per link

// ---- Writing ----

struct Writer {
  uint8_t* out;
  int size = 0;
  // Low byte first. Negative values go out as their 16-bit two's-complement pattern.
  void word(int value) {
    const auto v = static_cast<uint16_t>(value);
    out[size++] = static_cast<uint8_t>(v & 0xFF);
    out[size++] = static_cast<uint8_t>(v >> 8);
  }
  void point(Point q) {
    word(q.x);
    word(q.y);
  }
};

// Any negative link, not only NoLink, is written as reference 0.
uint16_t reference(int16_t link) {
  return link < 0 ? uint16_t{0} : static_cast<uint16_t>(DrwLinkBase + ReferenceStep * link);
}

// Slots with negative x are skipped as deleted. Compacting endpoints renumbers nothing, since on
// reading curves are matched to endpoints by coordinates, not by index.
void write_endpoints(const Drawing& d, Writer& w) {
  int live = 0;
  for (int i = 0; i < d.endpoint_count; ++i) live += d.endpoints[i].x >= 0;
  w.word(live);
  for (int i = 0; i < d.endpoint_count; ++i) {
    const Endpoint& e = d.endpoints[i];
    if (e.x < 0) continue;
    w.word(e.x);
    w.word(e.y);
    w.word(reference(e.links));
  }
}

// Curve indices in a file count live curves only: each link's index drops by the number
// of deleted slots below it. Free links (negative) stay as they are.
void renumber_links(const Drawing& d, int16_t* link_curves) {
  std::array<int16_t, CurveCapacity + 1> deleted_below{};
  int deleted = 0;
  // deleted_below[j] counts the deleted slots before j. For kinds live, deleted, live it holds 0,
  // 0, 1, so a link to slot 2 is written as curve 1.
  for (int j = 0; j < d.curve_count; ++j) {
    deleted_below[j] = static_cast<int16_t>(deleted);
    deleted += d.curves[j].kind == KindDeleted;
  }
  for (int i = 0; i < d.link_count; ++i) {
    const int16_t c = d.links[i].curve;
    const int drop = c < 0 ? 0 : (c < d.curve_count ? deleted_below[c] : deleted);
    link_curves[i] = static_cast<int16_t>(c - drop);
  }
}

void write_links(const Drawing& d, const int16_t* link_curves, Writer& w) {
  // Every link slot is written in order, free ones included, so link indices and references keep
  // their meaning.
  w.word(DrwLinkBase);
  w.word(0);  // high word of the link base: no meaning
  w.word(d.link_count);
  for (int i = 0; i < d.link_count; ++i) {
    w.word(link_curves[i]);
    w.word(reference(d.links[i].next));
  }
}

void write_curves(const Drawing& d, Writer& w) {
  int live = 0;
  for (int j = 0; j < d.curve_count; ++j) live += d.curves[j].kind != KindDeleted;
  w.word(live);
  for (int j = 0; j < d.curve_count; ++j) {
    const Curve& c = d.curves[j];
    if (c.kind == KindDeleted) continue;
    w.word(static_cast<int>(c.kind));
    w.point(c.start);
    w.point(c.end);
    w.point(c.control1);
    w.point(c.control2);
    w.word(c.weight);
    // The pixel-store range means nothing outside this run; zeros keep files reproducible.
    for (int k = 0; k < 4; ++k) w.word(0);
  }
}

// ---- Reading ----

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  bool word(uint16_t& v) {
    // pos never exceeds size, so size - pos cannot wrap. A short tail fails here instead of
    // reading past the data.
    if (size - pos < 2) return false;
    v = static_cast<uint16_t>(data[pos] | data[pos + 1] << 8);
    pos += 2;
    return true;
  }
  bool word(int16_t& v) {
    uint16_t u = 0;
    if (!word(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
  bool point(Point& q) { return word(q.x) && word(q.y); }
  bool skip(size_t n) {
    if (size - pos < n) return false;
    pos += n;
    return true;
  }
};

// File references as read, before they are turned into link indices.
struct RawReferences {
  std::array<uint16_t, EndpointCapacity> endpoint_links{};
  std::array<uint16_t, LinkCapacity> link_next{};
  uint16_t base = 0;
};

DrwStatus read_endpoints(Reader& r, DrwImage& im, RawReferences& raw) {
  if (!r.word(im.endpoint_count)) return DrwStatus::ReadError;
  // Counts are checked before any record is read, so the loops index only within the fixed arrays.
  if (im.endpoint_count > EndpointCapacity) return DrwStatus::CountError;
  for (int i = 0; i < im.endpoint_count; ++i) {
    if (!r.point(im.endpoints[i].at) || !r.word(raw.endpoint_links[i])) {
      return DrwStatus::ReadError;
    }
  }
  return DrwStatus::Ok;
}

DrwStatus read_links(Reader& r, DrwImage& im, RawReferences& raw) {
  // The base is whatever the file holds, so a file whose link base differs from DrwLinkBase still
  // resolves. The base's high word is skipped.
  if (!r.word(raw.base) || !r.skip(2) || !r.word(im.link_count)) return DrwStatus::ReadError;
  if (im.link_count > LinkCapacity) return DrwStatus::CountError;
  for (int i = 0; i < im.link_count; ++i) {
    if (!r.word(im.links[i].curve) || !r.word(raw.link_next[i])) return DrwStatus::ReadError;
  }
  return DrwStatus::Ok;
}

DrwStatus read_curves(Reader& r, DrwImage& im) {
  if (!r.word(im.curve_count)) return DrwStatus::ReadError;
  if (im.curve_count > CurveCapacity) return DrwStatus::CountError;
  for (int j = 0; j < im.curve_count; ++j) {
    Curve& c = im.curves[j];
    int16_t kind = 0;
    if (!r.word(kind) || !r.point(c.start) || !r.point(c.end) || !r.point(c.control1) ||
        !r.point(c.control2) || !r.word(c.weight) || !r.skip(8)) {
      return DrwStatus::ReadError;
    }
    c.kind = static_cast<CurveKind>(kind);  // any word: curves_sound refuses unknown kinds
    c.pixels_begin = 0;
    c.pixels_end = 0;
  }
  return DrwStatus::Ok;
}

// Turns a file reference into a link index: NoLink for 0, -2 when it names no link record.
int16_t resolve(uint16_t ref, uint16_t base, int link_count) {
  constexpr int16_t Bad = -2;
  if (ref == 0) return NoLink;
  // Unsigned 16-bit subtraction: a reference below the base wraps to a large offset. With base 4,
  // ref 16 gives offset 12, which is index 3; ref 18 gives 14, which is not a multiple of 4, so it
  // is bad.
  const auto offset = static_cast<uint16_t>(ref - base);
  if (offset % ReferenceStep != 0 || offset / ReferenceStep >= link_count) return Bad;
  return static_cast<int16_t>(offset / ReferenceStep);
}

bool resolve_references(DrwImage& im, const RawReferences& raw) {
  for (int i = 0; i < im.endpoint_count; ++i) {
    im.endpoints[i].links = resolve(raw.endpoint_links[i], raw.base, im.link_count);
    // Anything below NoLink is the value resolve gives on failure, so the first bad reference
    // rejects the file.
    if (im.endpoints[i].links < NoLink) return false;
  }
  for (int i = 0; i < im.link_count; ++i) {
    im.links[i].next = resolve(raw.link_next[i], raw.base, im.link_count);
    if (im.links[i].next < NoLink) return false;
  }
  return true;
}

bool on_sheet(Point q) { return q.x >= 0 && q.x < SheetWidth && q.y >= 0 && q.y < SheetHeight; }

int endpoint_at(const DrwImage& im, Point q) {
  for (int i = 0; i < im.endpoint_count; ++i) {
    if (im.endpoints[i].at == q) return i;
  }
  return -1;
}

bool endpoints_sound(const DrwImage& im) {
  for (int i = 0; i < im.endpoint_count; ++i) {
    const Point q = im.endpoints[i].at;
    // endpoint_at returns the first match, so an endpoint that repeats an earlier one's position
    // fails here.
    if (!on_sheet(q) || endpoint_at(im, q) != i) return false;
  }
  return true;
}

bool curves_sound(const DrwImage& im) {
  for (int j = 0; j < im.curve_count; ++j) {
    const Curve& c = im.curves[j];
    if (c.kind != KindStraight && c.kind != KindBezier) return false;
    if (c.weight < LightestWeight || c.weight > HeaviestWeight) return false;
    if (endpoint_at(im, c.start) < 0 || endpoint_at(im, c.end) < 0) return false;
  }
  return true;
}

bool links_sound(DrwImage& im) {
  for (int i = 0; i < im.link_count; ++i) {
    CurveLink& l = im.links[i];
    // The curve index must be -1 (free) or a slot read from the file, because lists_sound indexes
    // curves by it.
    if (l.curve < -1 || l.curve >= im.curve_count) return false;
    if (l.curve == -1) l.next = NoLink;  // a free link is in no list
  }
  return true;
}

bool touches(const Curve& c, Point q) { return c.start == q || c.end == q; }

// Each endpoint lists every curve that starts or ends on it exactly once (a closed curve
// once), no list is empty, and every link in use belongs to exactly one list.
bool lists_sound(const DrwImage& im) {
  // seen spans all lists. A link reached twice, whether shared between lists or in a cycle, fails,
  // so every walk ends.
  std::array<bool, LinkCapacity> seen{};
  std::array<bool, CurveCapacity> listed{};
  int listed_links = 0;
  for (int i = 0; i < im.endpoint_count; ++i) {
    const Point q = im.endpoints[i].at;
    // listed is reset per endpoint. The same curve twice in one list fails, while a curve may
    // appear in the lists of both of its ends.
    listed.fill(false);
    int length = 0;
    for (int16_t l = im.endpoints[i].links; l != NoLink; l = im.links[l].next) {
      const int16_t c = im.links[l].curve;
      if (seen[l] || c < 0 || listed[c] || !touches(im.curves[c], q)) return false;
      seen[l] = listed[c] = true;
      ++length;
    }
    int expected = 0;
    // touches counts once per curve, so a closed curve, whose start equals its end, is expected
    // once at that endpoint.
    for (int j = 0; j < im.curve_count; ++j) expected += touches(im.curves[j], q);
    if (length == 0 || length != expected) return false;
    listed_links += length;
  }
  int live_links = 0;
  // Free links (curve -1) need no list; every other link must have been reached from some
  // endpoint.
  for (int i = 0; i < im.link_count; ++i) live_links += im.links[i].curve >= 0;
  return live_links == listed_links;
}

}  // namespace

int encode_drw(const Drawing& d, int16_t* link_curves, uint8_t* out) {
  Writer w{out};
  w.word(DrwFormat);
  write_endpoints(d, w);
  // Renumbering fills link_curves before write_links reads it.
  renumber_links(d, link_curves);
  write_links(d, link_curves, w);
  write_curves(d, w);
  return w.size;
}

DrwStatus decode_drw(const uint8_t* data, size_t size, DrwImage& image) {
  Reader r{data, size};
  uint16_t format = 0;
  if (!r.word(format)) return DrwStatus::ReadError;
  if (format != DrwFormat) return DrwStatus::FormatError;
  RawReferences raw;
  DrwStatus s = read_endpoints(r, image, raw);
  if (s == DrwStatus::Ok) s = read_links(r, image, raw);
  if (s == DrwStatus::Ok) s = read_curves(r, image);
  if (s != DrwStatus::Ok) return s;
  // The && order matters: resolve_references and links_sound set the index ranges that lists_sound
  // relies on when it indexes links and curves. A structural failure is reported as ReadError.
  const bool sound = resolve_references(image, raw) && links_sound(image) &&
                     endpoints_sound(image) && curves_sound(image) && lists_sound(image);
  return sound ? DrwStatus::Ok : DrwStatus::ReadError;
}

void install_drw(const DrwImage& image, Drawing& d) {
  for (int i = 0; i < image.endpoint_count; ++i) {
    d.endpoints[i].x = image.endpoints[i].at.x;
    d.endpoints[i].y = image.endpoints[i].at.y;
    d.endpoints[i].links = image.endpoints[i].links;
  }
  std::copy_n(image.links.begin(), image.link_count, d.links.begin());
  std::copy_n(image.curves.begin(), image.curve_count, d.curves.begin());
  d.endpoint_count = image.endpoint_count;
  d.link_count = image.link_count;
  d.curve_count = image.curve_count;
  d.current_curve = static_cast<int16_t>(image.curve_count);
  d.pixel_next = 0;
}

}  // namespace qg
