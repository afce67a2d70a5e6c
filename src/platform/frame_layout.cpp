/*
 * Places the 4:3 picture in an output, picks the prescale factor and the border colour, and tracks
 * the screen last put on view: screen_changed compares against what remember_screen stored.
 */
#include "platform/frame_layout.h"

namespace qg {

PictureRect picture_rect(int width, int height) {
  PictureRect r;
  // Cross-multiplied to avoid fractions: 1920 x 1080 gives 5760 >= 4320, so the height fills and
  // the picture is 1440 x 1080 at x 240.
  if (width * PictureAspectHeight >= height * PictureAspectWidth) {
    r.h = height;
    r.w = height * PictureAspectWidth / PictureAspectHeight;
  } else {
    r.w = width;
    r.h = width * PictureAspectHeight / PictureAspectWidth;
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

int prescale_factor(int picture, int frame) {
  if (frame <= 0 || picture <= frame) return 1;
  return (picture + frame - 1) / frame;
}

int border_colour(const Machine& m) {
  const bool graphics = m.video_mode == 4 || m.video_mode == 5;
  return graphics ? m.colour_select_port & 0x0F : 0;
}

bool screen_changed(const Machine& m, const ShownScreen& shown) {
  return !shown.shown || m.video_mode != shown.video_mode ||
         m.colour_select_port != shown.colour_select || m.vram != shown.vram;
}

void remember_screen(const Machine& m, ShownScreen& shown) {
  shown.vram = m.vram;
  shown.video_mode = m.video_mode;
  shown.colour_select = m.colour_select_port;
  shown.shown = true;
}

}  // namespace qg
