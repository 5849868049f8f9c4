# manifest.json: the byte sizes of what the page downloads, for its progress bar.
file(SIZE "${SITE}/skarnox.wasm" wasm)
file(SIZE "${SITE}/content.zip" content)
file(WRITE "${SITE}/manifest.json" "{ \"skarnox.wasm\": ${wasm}, \"content.zip\": ${content} }\n")
