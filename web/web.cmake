# The web page: the program and the web front end compiled to WebAssembly, with the page's own
# files beside it in ${QG_WEB_OUT} (build/web by default). Nothing but the core and the front end:
# no windowing library and no cairo (the page's export writes EPS only), and the picture
# decoders compiled from Debian's stb header into the page.
set(QG_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page's files go")

set(QG_WEB_PROGRAM_SOURCES ${QG_PROGRAM_SOURCES})
list(REMOVE_ITEM QG_WEB_PROGRAM_SOURCES src/files/page_render.cpp)
list(APPEND QG_WEB_PROGRAM_SOURCES src/files/page_render_eps.cpp)

set(STB_INCLUDE_DIR /usr/include/stb)
if(NOT EXISTS ${STB_INCLUDE_DIR}/stb_image.h)
  message(FATAL_ERROR "stb_image.h not found in ${STB_INCLUDE_DIR}: install libstb-dev")
endif()
# Debian ships the decoders compiled for the host only; the page compiles them from the header.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_decoders.cpp
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n")

# The compiler's own exceptions carry ProgramEnd; asynchronous unwinding lets a key read wait
# for the browser. Its saved stack must hold the deepest call that waits (a dialog in a menu).
set(QG_WEB_FLAGS -fexceptions)
add_compile_options(${QG_WEB_FLAGS})

add_executable(quillograph-web
  ${QG_MACHINE_SOURCES} ${QG_WEB_PROGRAM_SOURCES}
  src/platform/web/web_front_end.cpp src/platform/web/web_keys.cpp src/app/web_main.cpp
  ${CMAKE_BINARY_DIR}/stb_image_decoders.cpp)
qg_warnings(quillograph-web)
set_source_files_properties(${CMAKE_BINARY_DIR}/stb_image_decoders.cpp PROPERTIES
  COMPILE_OPTIONS "-w")
target_include_directories(quillograph-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(quillograph-web SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_compile_definitions(quillograph-web PRIVATE QG_VERSION="${PROJECT_VERSION}")
target_link_options(quillograph-web PRIVATE ${QG_WEB_FLAGS} -Os
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','stackSave','stackRestore','allocateUTF8OnStack','addRunDependency','removeRunDependency']")
set_target_properties(quillograph-web PROPERTIES OUTPUT_NAME quillograph SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${QG_WEB_OUT})

# The page itself and the title picture, copied whenever they change.
foreach(page_file index.html quillograph-page.js quillograph.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${QG_WEB_OUT}/${page_file} COPYONLY)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/data/qgst.ovr ${QG_WEB_OUT}/qgst.ovr COPYONLY)
