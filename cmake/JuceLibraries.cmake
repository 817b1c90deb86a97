# The JUCE modules are compiled once, into two static libraries that do not overlap:
# gyrolab_juce_base (no GUI: core, events, data structures, audio basics, MIDI devices) and
# gyrolab_juce_gui (graphics and components), which builds on the first. The pure-logic
# library links only the first, so nothing of the GUI can creep into it.

get_property(_gyrolab_all_juce_modules GLOBAL PROPERTY _juce_module_names)

function(gyrolab_add_juce_modules target)
    foreach(module IN LISTS ARGN)
        get_target_property(sources juce::${module} INTERFACE_SOURCES)
        target_sources(${target} PRIVATE ${sources})

        foreach(prop COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_FEATURES COMPILE_OPTIONS)
            get_target_property(values juce::${module} INTERFACE_${prop})
            if(values)
                string(TOLOWER ${prop} lower)
                if(prop STREQUAL "COMPILE_DEFINITIONS")
                    target_compile_definitions(${target} PUBLIC ${values})
                elseif(prop STREQUAL "INCLUDE_DIRECTORIES")
                    target_include_directories(${target} SYSTEM PUBLIC ${values})
                elseif(prop STREQUAL "COMPILE_FEATURES")
                    target_compile_features(${target} PUBLIC ${values})
                else()
                    target_compile_options(${target} PUBLIC ${values})
                endif()
            endif()
        endforeach()

        # Link what the module needs from the system, but not the other modules: those are
        # compiled into one of the two libraries already.
        get_target_property(libs juce::${module} INTERFACE_LINK_LIBRARIES)
        if(libs)
            foreach(lib IN LISTS libs)
                string(REGEX REPLACE "^juce::" "" bare "${lib}")
                if(NOT bare IN_LIST _gyrolab_all_juce_modules)
                    target_link_libraries(${target} PUBLIC ${lib})
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()

set(GYROLAB_JUCE_OPTIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

add_library(gyrolab_juce_base STATIC)
gyrolab_add_juce_modules(gyrolab_juce_base
    juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
target_compile_definitions(gyrolab_juce_base PUBLIC ${GYROLAB_JUCE_OPTIONS})
set_target_properties(gyrolab_juce_base PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(gyrolab_juce_base PRIVATE -w)

add_library(gyrolab_juce_gui STATIC)
gyrolab_add_juce_modules(gyrolab_juce_gui juce_graphics juce_gui_basics juce_gui_extra)
target_link_libraries(gyrolab_juce_gui PUBLIC gyrolab_juce_base)
set_target_properties(gyrolab_juce_gui PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(gyrolab_juce_gui PRIVATE -w)
# PNG and JPEG decoding come from Debian's system libraries.
if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(gyrolab_juce_gui PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
