# Writes borvale_category_headers.inc and borvale_category_list.inc into `dir`:
# one entry per include/borvale/BV<Name>UnitConverter.h, in file-name order.
function(borvale_generate_category_list dir)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR}/include CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/borvale/BV*UnitConverter.h)
  list(REMOVE_ITEM headers borvale/BVUnitConverter.h)
  list(SORT headers)
  set(includes "")
  set(entries "")
  foreach(header IN LISTS headers)
    get_filename_component(class ${header} NAME_WE)
    string(REGEX REPLACE "^BV(.*)UnitConverter$" "\\1" name ${class})
    string(SUBSTRING ${name} 0 1 first)
    string(SUBSTRING ${name} 1 -1 rest)
    string(TOLOWER ${first} first)
    string(APPEND includes "#include \"${header}\"\n")
    string(APPEND entries "BORVALE_CATEGORY(${class}, ${first}${rest}UnitConverter)\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/borvale_category_headers.inc CONTENT "${includes}")
  file(CONFIGURE OUTPUT ${dir}/borvale_category_list.inc CONTENT "${entries}")
endfunction()

# Writes include/borvale/Borvale.h into `dir`: the umbrella header, one
# include per public header, so it never falls behind the headers.
function(borvale_generate_umbrella dir)
  file(GLOB headers RELATIVE ${PROJECT_SOURCE_DIR}/include CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/include/borvale/*.h)
  list(SORT headers)
  set(content "// Borvale: every public header of the library.\n#pragma once\n\n")
  foreach(header IN LISTS headers)
    string(APPEND content "#include \"${header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/borvale/Borvale.h CONTENT "${content}")
endfunction()
