; GIMP batch: a PSD file with two paths, "My Outline Path" (a closed
; triangle) and "Second" (an open line), as a user's GIMP saves them; with
; LAYERED true it has two layers, otherwise one.
; Run as
;   gimp -i -d -f -b '(begin (load "gimp_doc_paths.scm") (doc-paths-psd "OUT" TRUE))' -b '(gimp-quit 0)'
(define (doc-paths-psd out layered)
  (let* ((image (car (gimp-image-new 40 30 RGB)))
         (bottom (car (gimp-layer-new image 40 30 RGB-IMAGE "Bottom" 100 LAYER-MODE-NORMAL)))
         (outline (car (gimp-vectors-new image "My Outline Path")))
         (second (car (gimp-vectors-new image "Second"))))
    (gimp-image-insert-layer image bottom 0 0)
    (gimp-context-set-foreground '(200 120 40))
    (gimp-drawable-fill bottom FILL-FOREGROUND)
    (if (= layered TRUE)
        (let ((top (car (gimp-layer-new image 20 16 RGBA-IMAGE "Top" 100 LAYER-MODE-NORMAL))))
          (gimp-image-insert-layer image top 0 0)
          (gimp-layer-set-offsets top 5 4)
          (gimp-context-set-foreground '(30 60 220))
          (gimp-drawable-fill top FILL-FOREGROUND)))
    (gimp-image-insert-vectors image outline 0 0)
    (gimp-vectors-stroke-new-from-points outline 0 18
      (list->vector '(4 4 4 4 4 4  30 6 30 6 30 6  16 24 16 24 16 24)) TRUE)
    (gimp-image-insert-vectors image second 0 1)
    (gimp-vectors-stroke-new-from-points second 0 12
      (list->vector '(2 2 2 2 2 2  10 20 10 20 10 20)) FALSE)
    (file-psd-save RUN-NONINTERACTIVE image bottom out out 0 0)))
