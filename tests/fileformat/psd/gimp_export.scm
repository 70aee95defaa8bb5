; GIMP batch export of one PSD file for the writer's tests: every top-level
; layer (top first) as PREFIX-layerN_X_Y.png, N counted from 0 and X, Y its
; offsets in the image, then the visible layers merged over the image as
; PREFIX-composite.png. Run as
;   gimp -i -d -f -b '(begin (load "gimp_export.scm") (psd-test-export "IN" "PREFIX"))' -b '(gimp-quit 0)'
(define (psd-test-export in prefix)
  (let* ((image (car (gimp-file-load RUN-NONINTERACTIVE in in)))
         (layers (vector->list (cadr (gimp-image-get-layers image))))
         (index 0))
    (for-each
      (lambda (layer)
        (let* ((offsets (gimp-drawable-offsets layer))
               (name (string-append prefix "-layer" (number->string index)
                                    "_" (number->string (car offsets))
                                    "_" (number->string (cadr offsets)) ".png")))
          (file-png-save2 RUN-NONINTERACTIVE image layer name name 0 9 0 0 0 0 0 0 0)
          (set! index (+ index 1))))
      layers)
    (let ((merged (car (gimp-image-merge-visible-layers image CLIP-TO-IMAGE)))
          (name (string-append prefix "-composite.png")))
      (file-png-save2 RUN-NONINTERACTIVE image merged name name 0 9 0 0 0 0 0 0 0))))
