// "Save as video": the canvas as it is shown and the page's sound, recorded by the
// browser while the lesson plays, downloaded when it is finished: a WebM video, or an MP4
// one where the browser records no WebM (Safari), its file named by its type.
export function createVideo({ button, canvas, note, words, soundTracks, show }) {
  let video = null;  // the MediaRecorder, while it records

  function showButton() {
    const dot = document.createElement('span');
    dot.className = 'rec-dot';
    button.replaceChildren(...(video ? [dot, words.videoStop] : [words.video]));
    button.title = words.videoTitle;
    button.setAttribute('aria-pressed', !!video);
  }
  function start() {
    const type = ['video/webm;codecs=vp8,opus', 'video/webm', 'video/mp4;codecs=avc1.42E01E,mp4a.40.2',
                  'video/mp4'].find((t) => window.MediaRecorder && MediaRecorder.isTypeSupported(t));
    if (!type || !canvas.captureStream) {
      note.textContent = words.noVideo;
      return;
    }
    const tracks = canvas.captureStream(30).getVideoTracks();
    tracks.push(...soundTracks());
    const parts = [];
    const recorder = new MediaRecorder(new MediaStream(tracks), { mimeType: type });
    recorder.ondataavailable = (e) => { if (e.data.size) parts.push(e.data); };
    const container = type.startsWith('video/mp4') ? 'mp4' : 'webm';
    recorder.onstop = () => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob(parts, { type: `video/${container}` }));
      link.download = `${words.videoFile}.${container}`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    };
    recorder.start(1000);
    video = recorder;
    // Canvas frames come only when the picture changes: the first one is asked for now.
    show();
    showButton();
  }
  function stop() {
    if (!video) return;
    video.stop();
    for (const t of video.stream.getVideoTracks()) t.stop();
    video = null;
    showButton();
  }
  showButton();
  button.addEventListener('click', () => (video ? stop() : start()));
  return { stop, recording: () => video !== null };
}
