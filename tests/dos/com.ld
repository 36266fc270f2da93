/* A .COM file: one segment, entered at 0x100. Zeroed data is in the file too, as DOS clears none. */
OUTPUT_FORMAT(binary)
SECTIONS {
  . = 0x100;
  .image : { *(.start) *(.text*) *(.rodata*) *(.data*) *(.bss*) }
  .init_array : { *(.init_array*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}
ASSERT(SIZEOF(.init_array) == 0, "nothing would run the dynamic initialisers")
ASSERT(SIZEOF(.image) < 0xE000, "too little room for the stack")
