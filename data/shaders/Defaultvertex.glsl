// Every program's corner: batched quads arrive with their corners already in
// world space, so only the fixed projection (an affine 2 x 3 matrix given as
// two rows) remains. The unit-square corner is the texture coordinate, and the
// quad's shader variables go on to the fragment stage.
ATTRIBUTE vec2 vPosition;
ATTRIBUTE vec2 worldPosition;
ATTRIBUTE vec4 quadVariables;
ATTRIBUTE vec4 quadSpriteRect;
VARYING vec2 texCoord;
VARYING vec4 shaderVariables;
VARYING vec4 spriteRect;
uniform vec3 projection[2];

void main() {
    vec3 world = vec3(worldPosition, 1.0);
    gl_Position = vec4(dot(projection[0], world), dot(projection[1], world), 0.0, 1.0);
    texCoord = vPosition;
    shaderVariables = quadVariables;
    spriteRect = quadSpriteRect;
}
