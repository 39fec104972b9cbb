# C compiled against the stand-in kernel headers: the drivers and the harness
# core. No C library headers (-nostdinc), only the compiler's own freestanding
# ones; the kernel's C dialect and Kbuild's W=1 warning set.
if(CMAKE_C_COMPILER_ID STREQUAL "Clang")
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-resource-dir
                    OUTPUT_VARIABLE sim_cc_resource OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(SIM_CC_INCLUDE "${sim_cc_resource}/include")
else()
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include
                    OUTPUT_VARIABLE SIM_CC_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# Cache variables, so that sim_kernel_module() works from any folder (tests too).
set(SIM_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
set(SIM_KERNEL_INCLUDE_DIRS ${SIM_DIR}/include ${SIM_DIR}/include/mach-s3c CACHE INTERNAL "")
set(SIM_KERNEL_C_OPTIONS
    -std=gnu11 -nostdinc -isystem ${SIM_CC_INCLUDE} -ffreestanding
    -fno-strict-aliasing -fno-common -fvisibility=default
    -Wno-unused-parameter -Wno-sign-compare -Wno-missing-field-initializers
    -Wno-type-limits -Wno-shift-negative-value
    -Wmissing-prototypes -Wmissing-declarations -Wold-style-definition
    -Wunused-but-set-variable -Wunused-const-variable CACHE INTERNAL "")
set(SIM_KERNEL_C_DEFINITIONS __KERNEL__ SIM_HARNESS CACHE INTERNAL "")

# Compiles a list of sources in kernel mode.
function(sim_kernel_sources)
    set_source_files_properties(${ARGN} PROPERTIES
        COMPILE_OPTIONS "${SIM_KERNEL_C_OPTIONS}"
        INCLUDE_DIRECTORIES "${SIM_KERNEL_INCLUDE_DIRS}"
        COMPILE_DEFINITIONS "${SIM_KERNEL_C_DEFINITIONS}")
endfunction()

# sim_kernel_module(<name> SOURCES <files>...)
# Builds module <name> as the shared object <name>_sim, as Kbuild would build
# <name>.ko from the same files (KBUILD_MODNAME, MODULE). Tests find it at
# $<TARGET_FILE:<name>_sim> and load it with sim_module_open().
function(sim_kernel_module name)
    cmake_parse_arguments(M "" "" "SOURCES" ${ARGN})
    add_library(${name}_sim MODULE ${M_SOURCES})
    target_compile_options(${name}_sim PRIVATE ${SIM_KERNEL_C_OPTIONS})
    target_compile_definitions(${name}_sim PRIVATE ${SIM_KERNEL_C_DEFINITIONS}
                               MODULE KBUILD_MODNAME="${name}")
    target_include_directories(${name}_sim PRIVATE ${SIM_KERNEL_INCLUDE_DIRS})
    target_link_libraries(${name}_sim PRIVATE drvsim)
    # Kernel C keeps one object per file, as Kbuild builds it (file-static names repeat).
    set_target_properties(${name}_sim PROPERTIES PREFIX "" C_STANDARD 11 C_EXTENSIONS ON
                          UNITY_BUILD OFF)
endfunction()
