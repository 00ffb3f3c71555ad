# trailmaze_subset_font(FILE NAME OUT_VAR): a copy of the TrueType font FILE cut to the
# characters the game can show, written to build/fonts/NAME.ttf; OUT_VAR gets its path. Used by
# every build (desktop, headless and browser), so each draws the same glyphs.
#
# Kept: Basic Latin, Latin-1 Supplement and Latin Extended-A (every text of the game, and names
# a player types in the languages written with them), the typographic punctuation a translated
# or server-sent text brings (dashes, quotes, bullet, ellipsis, the euro and trade marks) and
# the replacement character. The outlines, advances, kerning and layout tables stay as they
# are; only the hinting goes, which stb_truetype never reads. A character outside the set
# draws the font's .notdef box, as one missing from the whole font did before.
#
# The cut is made by pyftsubset (Debian's fonttools); without it, or with
# -DTRAILMAZE_SUBSET_FONTS=OFF, the whole font is embedded.
option(TRAILMAZE_SUBSET_FONTS "Embed the UI fonts cut to the characters the game shows" ON)
find_program(TRAILMAZE_PYFTSUBSET pyftsubset)
set(TRAILMAZE_FONT_UNICODES
    "U+0020-007E,U+00A0-017F,U+2013-2014,U+2018-201A,U+201C-201E,U+2022,U+2026,U+20AC,U+2122,U+FFFD")

function(trailmaze_subset_font file name out_var)
  if(NOT TRAILMAZE_SUBSET_FONTS OR NOT TRAILMAZE_PYFTSUBSET)
    if(TRAILMAZE_SUBSET_FONTS)
      message(STATUS "pyftsubset not found (fonttools): ${name} is embedded whole")
    endif()
    set(${out_var} ${file} PARENT_SCOPE)
    return()
  endif()
  set(out ${CMAKE_BINARY_DIR}/fonts/${name}.ttf)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${TRAILMAZE_PYFTSUBSET} ${file} --output-file=${out}
            --unicodes=${TRAILMAZE_FONT_UNICODES} --layout-features=* --notdef-outline
            --no-hinting --desubroutinize --name-IDs=* --name-languages=*
    DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/FontSubset.cmake
    COMMENT "Cutting ${name} to the characters the game shows")
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
