// objc_msgSend for AArch64 (AAPCS64). The fast path probes the receiver's method
// cache using only the temporaries x9-x12 and jumps to the IMP, leaving every
// argument register (x0-x8, q0-q7) and the stack as the caller set them. Anything
// else (a miss, a nil receiver while tracing, tracing itself) goes through
// objc_msg_lookup_slow.

#include "dispatch_layout.h"

    .text
    .hidden objc_trace_active
    .hidden objc_msg_lookup_slow

    .globl objc_msgSend
    .type objc_msgSend, %function
    .p2align 4
objc_msgSend:
    .cfi_startproc
    adrp x9, objc_trace_active
    ldrb w9, [x9, :lo12:objc_trace_active]
    cbnz w9, .Lslow
    cbz x0, .Lnil
    ldr x9, [x0]                                // isa
    ldr x10, [x9, #CLASS_CACHE_OFFSET]          // its method cache
    ldr x11, [x10, #CACHE_MASK_OFFSET]
    ldr x12, [x10, #CACHE_ENTRIES_OFFSET]
    and x11, x11, x1, lsr #SELECTOR_HASH_SHIFT
    add x12, x12, x11, lsl #CACHE_ENTRY_SHIFT   // the selector's home slot
.Lprobe:
    ldp x9, x10, [x12], #(1 << CACHE_ENTRY_SHIFT)
    cmp x9, x1
    b.eq .Lhit
    cbnz x9, .Lprobe
    b .Lslow                                    // an empty slot: not cached
.Lhit:
    cbz x10, .Lslow                             // selector seen before its IMP
    br x10

.Lslow:
    // Keep every register a method may take arguments in, x8 (indirect result) too.
    stp x29, x30, [sp, #-16]!
    .cfi_def_cfa_offset 16
    .cfi_offset x29, -16
    .cfi_offset x30, -8
    mov x29, sp
    .cfi_def_cfa x29, 16
    sub sp, sp, #208
    stp x0, x1, [sp, #0]
    stp x2, x3, [sp, #16]
    stp x4, x5, [sp, #32]
    stp x6, x7, [sp, #48]
    str x8, [sp, #64]
    stp q0, q1, [sp, #80]
    stp q2, q3, [sp, #112]
    stp q4, q5, [sp, #144]
    stp q6, q7, [sp, #176]
    bl objc_msg_lookup_slow
    mov x9, x0
    ldp x0, x1, [sp, #0]
    ldp x2, x3, [sp, #16]
    ldp x4, x5, [sp, #32]
    ldp x6, x7, [sp, #48]
    ldr x8, [sp, #64]
    ldp q0, q1, [sp, #80]
    ldp q2, q3, [sp, #112]
    ldp q4, q5, [sp, #144]
    ldp q6, q7, [sp, #176]
    mov sp, x29
    ldp x29, x30, [sp], #16
    .cfi_def_cfa sp, 0
    .cfi_restore x29
    .cfi_restore x30
    cbz x9, .Lnil
    br x9

.Lnil:
    // Nil receiver: zero every result register; memory behind x8 stays untouched.
    mov x0, #0
    mov x1, #0
    movi v0.2d, #0
    movi v1.2d, #0
    movi v2.2d, #0
    movi v3.2d, #0
    ret
    .cfi_endproc
    .size objc_msgSend, . - objc_msgSend

    .section .note.GNU-stack,"",%progbits
