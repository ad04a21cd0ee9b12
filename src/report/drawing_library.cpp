/*
 * Gives the drawing code cairo and fontconfig functions under their usual names, without the
 * program being linked to either library. The macro list at the end defines one forwarding
 * function per entry. Its first call asks Cairo() or Fontconfig() for the opened library, looks up
 * the symbol with Function(), keeps the pointer in a static and passes the arguments on; later
 * calls go straight through that pointer. The headers are included for their types and prototypes,
 * from which the pointer types are taken. A missing library or symbol surfaces as a PdfError at
 * the call that needed it.
 */
#include "report/drawing_library.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/shared_library.hpp"
#include "report/pdf_document.hpp"

namespace mulvorak {

namespace {

// The outcome of one attempt to open a library. A null handle means failure, and error then holds
// the text that Function() throws. The handle must stay open until the program ends, because the
// forwarding functions keep raw addresses into the library.
struct Library {
  void* handle = nullptr;
  std::string error;
};

Library Open(const char* name) {
  Library library;
  // A failure is kept in the result, not thrown here, so that release functions can test the
  // handle without handling an exception.
  library.handle = OpenSharedLibrary(name, "entsteht kein PDF, PNG oder SVG", library.error);
  return library;
}

// Each library is opened once, by the first call of one of its functions (from any thread).
const Library& Cairo() {
  // A function-local static is initialised under a lock, so two threads that draw first at the
  // same time share one handle. A Library with a null handle is stored like any other: after a
  // failure each later call meets the same error, with no second attempt to open.
  static const Library library = Open(kCairoLibrary);
  return library;
}
// Kept apart from cairo, so that looking up a font opens only what it needs and each library
// reports its own error text.
const Library& Fontconfig() {
  static const Library library = Open(kFontconfigLibrary);
  return library;
}

// A function of the library; a library or function that is missing is a PdfError, which
// every command that draws reports with its words.
void* Function(const Library& library, const char* library_name, const char* name) {
  // This test must come before dlsym. With glibc a null handle is RTLD_DEFAULT, which searches the
  // whole program and could find the forwarding function of the same name, which would then call
  // itself.
  if (!library.handle) throw PdfError(library.error);
  // Searching by handle covers the opened library and its dependencies, so the result is the
  // library's own function and not the definition of that name further down.
  void* function = dlsym(library.handle, name);
  // For example "der Bibliothek libcairo.so.2 fehlt cairo_fill", which points to an installed
  // library that lacks the function.
  if (!function) throw PdfError(std::string("der Bibliothek ") + library_name + " fehlt " + name);
  return function;
}

}  // namespace

}  // namespace mulvorak

// The functions the drawing code calls, each passed on to the library's own. A release
// function (destroy, free) does nothing while its library is not open: nothing can have been
// made that it would release, and it is called from destructors and clean-ups that must not
// throw. A function of cairo or fontconfig that the drawing code starts to call is added to
// the list below (the link names any that is missing).
#define MULVORAK_PASS_ON(library, name, arguments)                                           \
  using Signature = decltype(&::name);                                                       \
  static const auto function =                                                               \
      reinterpret_cast<Signature>(mulvorak::Function(mulvorak::library(),                    \
                                                     mulvorak::k##library##Library, #name)); \
  return function arguments;
// The first argument serves twice: Cairo names both the function mulvorak::Cairo() and the
// constant kCairoLibrary, so a further library needs both. The entry for cairo_fill with (cairo_t
// * cr) and (cr) becomes a function that looks up "cairo_fill" once and ends in return
// function(cr), which C++ also allows for a void result. Parameters and arguments stay in
// parentheses so that their commas do not split the macro's arguments. If the lookup throws, the
// static stays uninitialised and the next call tries again.
#define MULVORAK_CALL(library, result, name, parameters, arguments) \
  extern "C" result name parameters { MULVORAK_PASS_ON(library, name, arguments) }
// The bare return limits this form to functions with a void result. Asking for the handle itself
// opens the library if nothing has done so yet; only when that fails is the call dropped. The test
// must stand before the forwarding part, whose lookup would throw on a null handle.
#define MULVORAK_RELEASE(library, result, name, parameters, arguments) \
  extern "C" result name parameters {                                  \
    if (!mulvorak::library().handle) return;                           \
    MULVORAK_PASS_ON(library, name, arguments)                         \
  }

// Each entry repeats the prototype from the library's header, and a result or parameter type that
// differs does not compile. The argument list is not checked as closely: it must name the
// parameters in their own order, since two neighbours of one type, such as sx and sy, could be
// swapped without an error. Functions that only give something back use MULVORAK_RELEASE, the
// others MULVORAK_CALL.
MULVORAK_CALL(Fontconfig, FcBool, FcConfigSubstitute,
              (FcConfig * config, FcPattern* p, FcMatchKind kind), (config, p, kind))
MULVORAK_CALL(Fontconfig, void, FcDefaultSubstitute, (FcPattern * pattern), (pattern))
MULVORAK_CALL(Fontconfig, FcPattern*, FcFontMatch,
              (FcConfig * config, FcPattern* p, FcResult* result), (config, p, result))
MULVORAK_CALL(Fontconfig, FcPattern*, FcNameParse, (const FcChar8* name), (name))
MULVORAK_RELEASE(Fontconfig, void, FcPatternDestroy, (FcPattern * p), (p))
MULVORAK_CALL(Fontconfig, FcResult, FcPatternGetString,
              (const FcPattern* p, const char* object, int n, FcChar8** s), (p, object, n, s))
MULVORAK_CALL(Cairo, void, cairo_arc,
              (cairo_t * cr, double xc, double yc, double radius, double angle1, double angle2),
              (cr, xc, yc, radius, angle1, angle2))
MULVORAK_CALL(Cairo, void, cairo_arc_negative,
              (cairo_t * cr, double xc, double yc, double radius, double angle1, double angle2),
              (cr, xc, yc, radius, angle1, angle2))
MULVORAK_CALL(Cairo, void, cairo_close_path, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, cairo_t*, cairo_create, (cairo_surface_t * target), (target))
MULVORAK_RELEASE(Cairo, void, cairo_destroy, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_fill, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_fill_preserve, (cairo_t * cr), (cr))
MULVORAK_RELEASE(Cairo, void, cairo_font_face_destroy, (cairo_font_face_t * font_face), (font_face))
MULVORAK_CALL(Cairo, cairo_status_t, cairo_font_face_status, (cairo_font_face_t * font_face),
              (font_face))
MULVORAK_CALL(Cairo, cairo_font_options_t*, cairo_font_options_create, (void), ())
MULVORAK_RELEASE(Cairo, void, cairo_font_options_destroy, (cairo_font_options_t * options),
                 (options))
MULVORAK_CALL(Cairo, void, cairo_font_options_set_hint_metrics,
              (cairo_font_options_t * options, cairo_hint_metrics_t hint_metrics),
              (options, hint_metrics))
MULVORAK_CALL(Cairo, void, cairo_font_options_set_hint_style,
              (cairo_font_options_t * options, cairo_hint_style_t hint_style),
              (options, hint_style))
MULVORAK_CALL(Cairo, cairo_font_face_t*, cairo_ft_font_face_create_for_pattern,
              (FcPattern * pattern), (pattern))
MULVORAK_CALL(Cairo, cairo_scaled_font_t*, cairo_get_scaled_font, (cairo_t * cr), (cr))
MULVORAK_RELEASE(Cairo, void, cairo_glyph_free, (cairo_glyph_t * glyphs), (glyphs))
MULVORAK_CALL(Cairo, cairo_surface_t*, cairo_image_surface_create,
              (cairo_format_t format, int width, int height), (format, width, height))
MULVORAK_CALL(Cairo, void, cairo_line_to, (cairo_t * cr, double x, double y), (cr, x, y))
MULVORAK_CALL(Cairo, void, cairo_matrix_init_scale, (cairo_matrix_t * matrix, double sx, double sy),
              (matrix, sx, sy))
MULVORAK_CALL(Cairo, void, cairo_move_to, (cairo_t * cr, double x, double y), (cr, x, y))
MULVORAK_CALL(Cairo, void, cairo_new_path, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_paint, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, cairo_surface_t*, cairo_pdf_surface_create_for_stream,
              (cairo_write_func_t write_func, void* closure, double width_in_points,
               double height_in_points),
              (write_func, closure, width_in_points, height_in_points))
MULVORAK_CALL(Cairo, void, cairo_pdf_surface_set_metadata,
              (cairo_surface_t * surface, cairo_pdf_metadata_t metadata, const char* utf8),
              (surface, metadata, utf8))
MULVORAK_CALL(Cairo, cairo_surface_t*, cairo_recording_surface_create,
              (cairo_content_t content, const cairo_rectangle_t* extents), (content, extents))
MULVORAK_CALL(Cairo, void, cairo_rectangle,
              (cairo_t * cr, double x, double y, double width, double height),
              (cr, x, y, width, height))
MULVORAK_CALL(Cairo, void, cairo_restore, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_save, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_scale, (cairo_t * cr, double sx, double sy), (cr, sx, sy))
MULVORAK_CALL(Cairo, cairo_status_t, cairo_scaled_font_text_to_glyphs,
              (cairo_scaled_font_t * scaled_font, double x, double y, const char* utf8,
               int utf8_len, cairo_glyph_t** glyphs, int* num_glyphs,
               cairo_text_cluster_t** clusters, int* num_clusters,
               cairo_text_cluster_flags_t* cluster_flags),
              (scaled_font, x, y, utf8, utf8_len, glyphs, num_glyphs, clusters, num_clusters,
               cluster_flags))
MULVORAK_CALL(Cairo, void, cairo_set_dash,
              (cairo_t * cr, const double* dashes, int num_dashes, double offset),
              (cr, dashes, num_dashes, offset))
MULVORAK_CALL(Cairo, void, cairo_set_font_face, (cairo_t * cr, cairo_font_face_t* font_face),
              (cr, font_face))
MULVORAK_CALL(Cairo, void, cairo_set_font_matrix, (cairo_t * cr, const cairo_matrix_t* matrix),
              (cr, matrix))
MULVORAK_CALL(Cairo, void, cairo_set_font_options,
              (cairo_t * cr, const cairo_font_options_t* options), (cr, options))
MULVORAK_CALL(Cairo, void, cairo_set_font_size, (cairo_t * cr, double size), (cr, size))
MULVORAK_CALL(Cairo, void, cairo_set_line_cap, (cairo_t * cr, cairo_line_cap_t line_cap),
              (cr, line_cap))
MULVORAK_CALL(Cairo, void, cairo_set_line_width, (cairo_t * cr, double width), (cr, width))
MULVORAK_CALL(Cairo, void, cairo_set_source_rgb,
              (cairo_t * cr, double red, double green, double blue), (cr, red, green, blue))
MULVORAK_CALL(Cairo, void, cairo_set_source_rgba,
              (cairo_t * cr, double red, double green, double blue, double alpha),
              (cr, red, green, blue, alpha))
MULVORAK_CALL(Cairo, void, cairo_show_page, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, void, cairo_show_text, (cairo_t * cr, const char* utf8), (cr, utf8))
MULVORAK_CALL(Cairo, void, cairo_show_text_glyphs,
              (cairo_t * cr, const char* utf8, int utf8_len, const cairo_glyph_t* glyphs,
               int num_glyphs, const cairo_text_cluster_t* clusters, int num_clusters,
               cairo_text_cluster_flags_t cluster_flags),
              (cr, utf8, utf8_len, glyphs, num_glyphs, clusters, num_clusters, cluster_flags))
MULVORAK_CALL(Cairo, cairo_status_t, cairo_status, (cairo_t * cr), (cr))
MULVORAK_CALL(Cairo, const char*, cairo_status_to_string, (cairo_status_t status), (status))
MULVORAK_CALL(Cairo, void, cairo_stroke, (cairo_t * cr), (cr))
MULVORAK_RELEASE(Cairo, void, cairo_surface_destroy, (cairo_surface_t * surface), (surface))
MULVORAK_CALL(Cairo, void, cairo_surface_finish, (cairo_surface_t * surface), (surface))
MULVORAK_CALL(Cairo, void, cairo_surface_flush, (cairo_surface_t * surface), (surface))
MULVORAK_CALL(Cairo, cairo_status_t, cairo_surface_status, (cairo_surface_t * surface), (surface))
MULVORAK_CALL(Cairo, cairo_status_t, cairo_surface_write_to_png_stream,
              (cairo_surface_t * surface, cairo_write_func_t write_func, void* closure),
              (surface, write_func, closure))
MULVORAK_CALL(Cairo, cairo_surface_t*, cairo_svg_surface_create_for_stream,
              (cairo_write_func_t write_func, void* closure, double width_in_points,
               double height_in_points),
              (write_func, closure, width_in_points, height_in_points))
MULVORAK_RELEASE(Cairo, void, cairo_text_cluster_free, (cairo_text_cluster_t * clusters),
                 (clusters))
MULVORAK_CALL(Cairo, void, cairo_text_extents,
              (cairo_t * cr, const char* utf8, cairo_text_extents_t* extents), (cr, utf8, extents))
