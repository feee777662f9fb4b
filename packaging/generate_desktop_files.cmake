# Writes the desktop entry and the AppStream metainfo from their templates, with the app's
# texts in every language of the string catalogues (one JSON file per language, English
# the untranslated default; a catalogue without a key, the Brazilian overlay, leaves that
# language to its parent). Run as a script:
#   cmake -DCATALOGUES=DIR -DDESKTOP_IN=F -DDESKTOP_OUT=F -DMETAINFO_IN=F -DMETAINFO_OUT=F
#         -DAPP_ID=ID -DWM_CLASS=C -DVERSION=V -DRELEASE_DATE=D -DSCREENSHOTS_URL=U -P this
file(GLOB catalogues ${CATALOGUES}/*.json)
set(languages "")
foreach(path ${catalogues})
  get_filename_component(code ${path} NAME_WE)
  file(READ ${path} catalogue_${code})
  if(NOT code STREQUAL "en")
    list(APPEND languages ${code})
  endif()
endforeach()
list(SORT languages)

# The text of a key in one language; "" when that catalogue lacks it.
function(catalogue_text out code key)
  string(JSON value ERROR_VARIABLE missing GET "${catalogue_${code}}" ${key})
  if(missing)
    set(value "")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# FORMAT with LANG replaced by a language's marker ("" for English, else MARKER with CODE
# in it) and TEXT by its text, escaped by ESCAPE; one line per language, joined by SEPARATOR.
function(translated out key format marker escape separator)
  set(lines "")
  foreach(code en ${languages})
    catalogue_text(text ${code} ${key})
    if(text STREQUAL "")
      continue()
    endif()
    if(escape STREQUAL "xml")
      string(REPLACE "&" "&amp;" text "${text}")
      string(REPLACE "<" "&lt;" text "${text}")
      string(REPLACE ">" "&gt;" text "${text}")
    endif()
    set(language "")
    if(NOT code STREQUAL "en")
      string(REPLACE "CODE" "${code}" language "${marker}")
    endif()
    string(REPLACE "LANG" "${language}" line "${format}")
    string(REPLACE "TEXT" "${text}" line "${line}")
    if(lines STREQUAL "")
      set(lines "${line}")
    else()
      string(APPEND lines "${separator}${line}")
    endif()
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(entry GenericName:app_generic_name Comment:app_summary Keywords:app_keywords)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 key)
  translated(${name} ${key} "${name}LANG=TEXT" "[CODE]" "desktop" "\n")
endforeach()
configure_file(${DESKTOP_IN} ${DESKTOP_OUT} @ONLY)

translated(summary app_summary "<summaryLANG>TEXT</summary>" " xml:lang=\"CODE\"" "xml" "\n  ")
translated(description app_description "<pLANG>TEXT</p>" " xml:lang=\"CODE\"" "xml" "\n    ")
foreach(key live_tv movies series catch_up playlists settings)
  translated(caption_${key} ${key} "<captionLANG>TEXT</caption>" " xml:lang=\"CODE\"" "xml" "\n      ")
endforeach()
configure_file(${METAINFO_IN} ${METAINFO_OUT} @ONLY)
