// Every program's corner: the unit square under the model-view matrix, then
// the fixed projection; both are affine 2 x 3 matrices given as two rows.
ATTRIBUTE vec2 vPosition;
VARYING vec2 texCoord;
uniform vec3 modelView[2];
uniform vec3 projection[2];

void main() {
    vec3 local = vec3(vPosition, 1.0);
    vec3 world = vec3(dot(modelView[0], local), dot(modelView[1], local), 1.0);
    gl_Position = vec4(dot(projection[0], world), dot(projection[1], world), 0.0, 1.0);
    texCoord = vPosition;
}
