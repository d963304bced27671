// "Save lesson": the session so far (or the last one, once it ended) downloaded as a
// lesson, the movie the page's player and the program's other hosts play, named with the
// date and time it was saved ("leccion-2027-01-04-0930.movie").
function lessonFileName(prefix, when) {
  const two = (n) => String(n).padStart(2, '0');
  return `${prefix}-${when.getFullYear()}-${two(when.getMonth() + 1)}-${two(when.getDate())}-` +
         `${two(when.getHours())}${two(when.getMinutes())}.movie`;
}

// latest(): the running or last run's instance of the program, null before the first run.
export function createLessonSaver({ button, words, latest }) {
  button.textContent = words.record;
  button.title = words.recordTitle;
  button.addEventListener('click', (e) => {
    e.currentTarget.blur();
    const program = latest();
    if (!program) return;
    const movie = program.UTF8ToString(program._web_recording());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([movie], { type: 'text/plain' }));
    link.download = lessonFileName(words.savedLesson, new Date());
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
}
