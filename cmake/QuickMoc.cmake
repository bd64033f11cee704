# moc is given every include directory of a target, the compiler's own among
# them, and reads each header it can find: for each file, most of the standard
# library, which takes four fifths of its time. travin_quick_moc() has every
# target of the project that runs moc use a wrapper that leaves the compiler's
# own directories out. Only where a POSIX shell runs it.
function(travin_quick_moc)
    if(WIN32 OR NOT TARGET Qt6::moc)
        return()
    endif()
    get_target_property(real_moc Qt6::moc IMPORTED_LOCATION)
    if(NOT real_moc)
        return()
    endif()
    set(TRAVIN_REAL_MOC "${real_moc}")
    list(REMOVE_DUPLICATES CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(REPLACE ";" "\n" TRAVIN_COMPILER_INCLUDE_DIRS "${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES}")
    set(scratch "${CMAKE_BINARY_DIR}/CMakeFiles/moc_wrapper")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/moc_wrapper.sh.in" "${scratch}/moc" @ONLY)
    file(COPY "${scratch}/moc" DESTINATION "${CMAKE_BINARY_DIR}/moc_wrapper"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(wrapper "${CMAKE_BINARY_DIR}/moc_wrapper/moc")

    set(folders "${PROJECT_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(children DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${children})
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            if(NOT type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(automoc ${target} AUTOMOC)
                if(automoc)
                    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
                endif()
            endif()
        endforeach()
    endwhile()
endfunction()
